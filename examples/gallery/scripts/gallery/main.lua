-- The gallery's frame: a canvas, the tabs, and the page that is open.
local ui = require("gallery.ui")

local Gallery = {
  pages = { "images", "masks", "effects", "sdf", "links", "tweens", "list", "grid", "circle", "controls", "video" },
  titles = {
    images = "Images & grays", masks = "Masks", effects = "Text effects", sdf = "Distance field", links = "Links & emoji",
    tweens = "Tweens", list = "Sorted list", grid = "Grid", circle = "Circle list", controls = "Controls", video = "Video",
  },
}

local root, content, current

function Gallery.Start()
  root = Engine.SceneObject("Gallery")
  root:AddComponent(Engine.Canvas)
  local scaler = root:AddComponent(Engine.CanvasScaler)
  scaler.uiScaleMode = Engine.ScaleMode.ScaleWithScreenSize
  scaler.referenceResolution = Engine.Vector2(540, 960)
  root:AddComponent(Engine.GraphicRaycaster)
  Engine.SceneObject("EventSystem"):AddComponent(Engine.EventSystem)

  local back = ui.Node("Background", root, 0, 0, 540, 960):AddComponent(Engine.Image)
  back.color = ui.colors.dusk
  content = ui.Node("Page", root, 0, -70, 540, 820)

  -- Two rows of five tabs.
  local tabs = ui.Node("Tabs", root, 0, 410, 540, 130)
  for index, name in ipairs(Gallery.pages) do
    local column, row = (index - 1) % 5, math.floor((index - 1) / 5)
    local tab = ui.Image(tabs, "panel", -216 + column * 108, 31 - row * 62, 102, 56)
    tab.type = Engine.ImageType.Sliced
    tab.color = ui.colors.paper
    local button = tab.sceneObject:AddComponent(Engine.Button)
    button.onClick:AddListener(function() Gallery.Open(name) end)
    ui.Label(tab, Gallery.titles[name], 0, 0, 96, 50, 14)
  end
  Gallery.Open("images")
end

-- Closes the page that is open and builds `name` in its place.
function Gallery.Open(name)
  Gallery.Close()
  local page = ui.Node(name, content, 0, 0, 540, 820)
  require("gallery.pages." .. name).Build(page, ui)
  current = page
  return page
end

-- Destroys the open page; whatever it loaded is released with its components.
function Gallery.Close()
  if current and Engine.IsAlive(current) then
    Engine.Destroy(current)
  end
  current = nil
  ui.Release()
end

-- Closes the page and takes the gallery down.
function Gallery.Stop()
  Gallery.Close()
  if root and Engine.IsAlive(root) then
    Engine.Destroy(root)
  end
  root = nil
end

return Gallery
