-- The gallery's frame: a canvas, two shelves of tabs, and the page that is open.
local ui = require("gallery.ui")

local Gallery = {
  -- The kit's components, then the behaviours built on them. A page whose script is missing from this
  -- build keeps no tab.
  shelves = {
    { title = "Kit", pages = { "images", "masks", "effects", "sdf", "links", "tweens", "list", "grid", "circle",
      "controls" } },
    { title = "Behaviours", pages = { "panels", "looks", "gestures", "widgets", "followers", "map", "quality",
      "skeleton", "capture", "qr", "music", "video", "console" } },
  },
  titles = {
    images = "Images & grays", masks = "Masks", effects = "Text effects", sdf = "Distance field", links = "Links & emoji",
    tweens = "Tweens", list = "Sorted list", grid = "Grid", circle = "Circle list", controls = "Controls",
    panels = "Panels", looks = "Looks", gestures = "Press & swipe", widgets = "Widgets", followers = "Followers",
    map = "Map", quality = "Quality", skeleton = "Skeleton", capture = "Shot & dark", qr = "QR codes",
    music = "Music", video = "Video", console = "Console",
  },
}

local root, content, tabs, current, currentName

-- Whether the build carries the page's script.
local function Present(name)
  local ok = pcall(require, "gallery.pages." .. name)
  return ok
end

-- A sliced paper tab with a caption.
local function Tab(parent, caption, x, y, width, height, size, onTap)
  local tab = ui.Image(parent, "panel", x, y, width, height)
  tab.type = Engine.ImageType.Sliced
  tab.color = ui.colors.paper
  tab.sceneObject:AddComponent(Engine.Button).onClick:AddListener(onTap)
  local label = ui.Label(tab, caption, 0, 0, width - 8, height - 6, size)
  -- A long caption shrinks to fit its tab.
  label.resizeTextForBestFit = true
  label.resizeTextMinSize = 10
  label.resizeTextMaxSize = size
  return tab
end

-- Colours the tab of the open page.
function Gallery.MarkTab(name)
  for _, tab in ipairs(Gallery.tabs or {}) do
    tab.color = name and tab.sceneObject.name == "tab_" .. name and ui.colors.amber or ui.colors.paper
  end
end

-- Lays the tabs of shelf `index` out in two rows under the shelf switches.
function Gallery.ShowShelf(index)
  if tabs and Engine.IsAlive(tabs) then Engine.Destroy(tabs) end
  tabs = ui.Node("Tabs", root, 0, 390, 540, 96)
  Gallery.shelf, Gallery.tabs = index, {}
  local pages = {}
  for _, name in ipairs(Gallery.shelves[index].pages) do
    if Present(name) then pages[#pages + 1] = name end
  end
  local perRow = math.ceil(#pages / 2)
  local width = math.floor(530 / perRow)
  for position, name in ipairs(pages) do
    local column, row = (position - 1) % perRow, math.floor((position - 1) / perRow)
    local x = (column - (perRow - 1) / 2) * width
    local tab = Tab(tabs, Gallery.titles[name], x, 24 - row * 48, width - 4, 46, perRow > 5 and 13 or 14,
      function() Gallery.Open(name) end)
    tab.sceneObject.name = "tab_" .. name
    Gallery.tabs[#Gallery.tabs + 1] = tab
  end
  Gallery.MarkTab(currentName)
  for switch in ipairs(Gallery.shelves) do
    Gallery.switches[switch].color = switch == index and ui.colors.amber or ui.colors.paper
  end
end

function Gallery.Start(first)
  root = Engine.SceneObject("Gallery")
  Gallery.canvas = root:AddComponent(Engine.Canvas)
  local scaler = root:AddComponent(Engine.CanvasScaler)
  scaler.uiScaleMode = Engine.ScaleMode.ScaleWithScreenSize
  scaler.referenceResolution = Engine.Vector2(540, 960)
  root:AddComponent(Engine.GraphicRaycaster)
  Engine.SceneObject("EventSystem"):AddComponent(Engine.EventSystem)

  local back = ui.Node("Background", root, 0, 0, 540, 960):AddComponent(Engine.Image)
  back.color = ui.colors.dusk
  content = ui.Node("Page", root, 0, -70, 540, 820)

  Gallery.switches = {}
  local switches = ui.Node("Shelves", root, 0, 458, 540, 40)
  for index, shelf in ipairs(Gallery.shelves) do
    local switch = Tab(switches, shelf.title, (index - 1.5) * 266, 0, 262, 38, 16, function()
      Gallery.ShowShelf(index)
    end)
    switch.sceneObject.name = "shelf_" .. shelf.title
    Gallery.switches[index] = switch
  end
  first = first and first ~= "" and first or "images"
  Gallery.Open(first)
end

-- Closes the page that is open and builds `name` in its place.
function Gallery.Open(name)
  Gallery.Close()
  -- The page's own shelf comes up, with its tab marked.
  for index, shelf in ipairs(Gallery.shelves) do
    for _, each in ipairs(shelf.pages) do
      if each == name and index ~= Gallery.shelf then Gallery.ShowShelf(index) end
    end
  end
  Gallery.MarkTab(name)
  local page = ui.Node(name, content, 0, 0, 540, 820)
  current, currentName = page, name
  local module = require("gallery.pages." .. name)
  module.Build(page, ui)
  return page
end

-- Destroys the open page; whatever it loaded is released with its components, and a page that
-- changed something outside itself puts it back.
function Gallery.Close()
  if currentName then
    local module = require("gallery.pages." .. currentName)
    if module.Leave then module.Leave(ui) end
  end
  if current and Engine.IsAlive(current) then
    Engine.Destroy(current)
  end
  current, currentName = nil, nil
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
