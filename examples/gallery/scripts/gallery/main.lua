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

-- The chrome stands at the top of the screen and the page below it, centred in what is left, so a tall
-- screen adds room around the page and never under the tabs. Heights are in canvas pixels.
local kShelvesY, kTabsY, kChrome, kPageHeight = -22, -90, 140, 820
Gallery.last = {}

-- Holds a node to the top edge of its parent: its height, given from the middle, now counts from there.
local function Pin(node)
  local rect = node.transform
  local y = rect.anchoredPosition.y
  rect.anchorMin = Engine.Vector2(0.5, 1)
  rect.anchorMax = Engine.Vector2(0.5, 1)
  rect.anchoredPosition = Engine.Vector2(rect.anchoredPosition.x, y)
end

-- Whether the build carries the page's script.
local function Present(name)
  local ok = pcall(require, "gallery.pages." .. name)
  return ok
end

-- The room that a tab's caption keeps from each of its sides, past the border, in canvas pixels.
local kPad = 12

-- A sliced paper tab with a one-line caption that keeps kPad pixels off each side.
local function Tab(parent, caption, x, y, width, height, size, onTap)
  local tab = ui.Image(parent, "panel", x, y, width, height)
  tab.type = Engine.ImageType.Sliced
  tab.color = ui.colors.paper
  tab.sceneObject:AddComponent(Engine.Button).onClick:AddListener(onTap)
  local label = ui.Label(tab, caption, 0, 0, width - 2 * kPad, height - 6, size)
  label.horizontalOverflow = Engine.HorizontalWrapMode.Overflow
  return tab, label
end

-- Gives a tab and its caption a new width and place.
local function Resize(tab, label, x, width)
  tab.transform.sizeDelta = Engine.Vector2(width, tab.transform.sizeDelta.y)
  tab.transform.anchoredPosition = Engine.Vector2(x, tab.transform.anchoredPosition.y)
  label.transform.sizeDelta = Engine.Vector2(width - 2 * kPad, label.transform.sizeDelta.y)
end

-- Colours the tab of the open page.
function Gallery.MarkTab(name)
  for _, tab in ipairs(Gallery.tabs or {}) do
    tab.color = name and tab.sceneObject.name == "tab_" .. name and ui.colors.amber or ui.colors.paper
  end
end

-- The row width that the tabs share, and the gap between two of them.
local kRowWidth, kGap = 532, 4

-- Lays the tabs of shelf `index` out in two rows under the shelf switches. Each tab is as wide as its
-- caption needs; what a row has left over is shared out evenly, so the rows fill the width.
function Gallery.ShowShelf(index)
  if tabs and Engine.IsAlive(tabs) then Engine.Destroy(tabs) end
  tabs = ui.Node("Tabs", root, 0, kTabsY, 540, 96)
  Pin(tabs)
  Gallery.shelf, Gallery.tabs = index, {}
  local pages = {}
  for _, name in ipairs(Gallery.shelves[index].pages) do
    if Present(name) then pages[#pages + 1] = name end
  end
  local perRow = math.ceil(#pages / 2)
  local rows = { {}, {} }
  for position, name in ipairs(pages) do
    local row = math.floor((position - 1) / perRow)
    local tab, label = Tab(tabs, Gallery.titles[name], 0, 24 - row * 48, 100, 46, 14, function()
      Gallery.Open(name)
    end)
    tab.sceneObject.name = "tab_" .. name
    Gallery.tabs[#Gallery.tabs + 1] = tab
    table.insert(rows[row + 1], { tab = tab, label = label })
  end
  -- When a row's captions do not fit, both rows take a smaller size; the padding stays.
  local function Used(row)
    local used = kGap * (#row - 1)
    for _, each in ipairs(row) do used = used + math.ceil(each.label.preferredWidth) + 2 * kPad end
    return used
  end
  for size = 14, 10, -1 do
    for _, row in ipairs(rows) do
      for _, each in ipairs(row) do each.label.fontSize = size end
    end
    if Used(rows[1]) <= kRowWidth and Used(rows[2]) <= kRowWidth then break end
  end
  for _, row in ipairs(rows) do
    local extra = math.max(0, kRowWidth - Used(row)) / math.max(#row, 1)
    local x = -kRowWidth / 2
    for _, each in ipairs(row) do
      local width = math.floor(math.ceil(each.label.preferredWidth) + 2 * kPad + extra)
      Resize(each.tab, each.label, x + width / 2, width)
      x = x + width + kGap
    end
  end
  Gallery.MarkTab(currentName)
  for switch in ipairs(Gallery.shelves) do
    Gallery.switches[switch].color = switch == index and ui.colors.amber or ui.colors.paper
  end
end

-- The page of shelf `index` to show when its switch is tapped: the one last open there, else its first.
function Gallery.PageOf(index)
  local last = Gallery.last[index]
  if last then return last end
  for _, name in ipairs(Gallery.shelves[index].pages) do
    if Present(name) then return name end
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

  local back = ui.Stretch(ui.Node("Background", root)):AddComponent(Engine.Image)
  back.color = ui.colors.dusk
  -- The room below the chrome; the page, of its fixed size, stands in the middle of it.
  local room = ui.Stretch(ui.Node("Room", root))
  room.transform.offsetMax = Engine.Vector2(0, -kChrome)
  content = ui.Node("Page", room, 0, 0, 540, kPageHeight)

  Gallery.switches = {}
  local switches = ui.Node("Shelves", root, 0, kShelvesY, 540, 40)
  Pin(switches)
  for index, shelf in ipairs(Gallery.shelves) do
    local switch = Tab(switches, shelf.title, (index - 1.5) * 266, 0, 262, 38, 16, function()
      -- The shelf on screen stays as it is; another brings up its page.
      if index ~= Gallery.shelf then Gallery.Open(Gallery.PageOf(index)) end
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
  Gallery.last[Gallery.shelf] = name
  local page = ui.Node(name, content, 0, 0, 540, kPageHeight)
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
