-- The gallery's frame: a canvas, the tabs, and the page that is open.
local ui = require("gallery.ui")

local Gallery = {
  pages = { "images", "masks", "effects", "sdf", "links" },
  titles = {
    images = "Images & grays", masks = "Masks", effects = "Text effects", sdf = "Distance field", links = "Links & emoji",
  },
}

local canvas, content, current

function Gallery.Start()
  local root = Engine.SceneObject("Gallery")
  canvas = root:AddComponent(Engine.Canvas)
  local scaler = root:AddComponent(Engine.CanvasScaler)
  scaler.uiScaleMode = Engine.ScaleMode.ScaleWithScreenSize
  scaler.referenceResolution = Engine.Vector2(540, 960)
  root:AddComponent(Engine.GraphicRaycaster)
  Engine.SceneObject("EventSystem"):AddComponent(Engine.EventSystem)

  local back = ui.Node("Background", root, 0, 0, 540, 960):AddComponent(Engine.Image)
  back.color = ui.colors.dusk
  content = ui.Node("Page", root, 0, -40, 540, 880)

  local tabs = ui.Node("Tabs", root, 0, 440, 540, 70)
  for index, name in ipairs(Gallery.pages) do
    local tab = ui.Image(tabs, "panel", -216 + (index - 1) * 108, 0, 102, 56)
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
  local page = ui.Node(name, content, 0, 0, 540, 880)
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

return Gallery
