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

  -- Two rows of tabs, as many to a row as it takes to hold every page; their width follows.
  local tabs = ui.Node("Tabs", root, 0, 410, 540, 130)
  local perRow = math.ceil(#Gallery.pages / 2)
  local step = 540 / perRow
  for index, name in ipairs(Gallery.pages) do
    local column, row = (index - 1) % perRow, math.floor((index - 1) / perRow)
    local inRow = math.min(perRow, #Gallery.pages - row * perRow)  -- A shorter last row is centred.
    local tab = ui.Image(tabs, "panel", (column - (inRow - 1) / 2) * step, 31 - row * 62, step - 6, 56)
    tab.type = Engine.ImageType.Sliced
    tab.color = ui.colors.paper
    local button = tab.sceneObject:AddComponent(Engine.Button)
    button.onClick:AddListener(function() Gallery.Open(name) end)
    local label = ui.Label(tab, Gallery.titles[name], 0, 0, step - 12, 50, 14)
    label.resizeTextForBestFit = true
    label.resizeTextMinSize = 10
    label.resizeTextMaxSize = 14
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
