-- The kit's controls: buttons with a warning state, a two-state toggle, a dropdown, sliders that move a
-- knob or slide a mask, a progress bar that levels up, tabs over pages, a button to drag around, a
-- swipe area and a circle layout.
local Page = {}

local function Anchor(node, x, y)
  node.transform.anchorMin = Engine.Vector2(x, y)
  node.transform.anchorMax = Engine.Vector2(x, y)
end

-- A kit button: a sliced card with a caption.
local function Button(ui, parent, name, caption, x, y, width, class)
  local back = ui.Image(parent, "panel", x, y, width or 150, 52)
  back.sceneObject.name = name
  back.type = Engine.ImageType.Sliced
  back.color = ui.colors.paper
  local button = back.sceneObject:AddComponent(class or TButton)
  button.label = ui.Label(back, caption, 0, 0, (width or 150) - 16, 44, 18)
  return button
end

local function Buttons(ui, page, status)
  local card = ui.Card(page, "Buttons", 0, 355, 500, 100)
  local hunt = Button(ui, card, "hunt", "Hunt", -150, -15)
  local mark = ui.Image(card, "star", -60, 10, 36, 36)
  mark.sceneObject:SetActive(false)
  hunt.warningChanged:AddListener(function(on) mark.sceneObject:SetActive(on) end)
  hunt.onClick:AddListener(function() hunt.warning = not hunt.warning end)
  local lock = Button(ui, card, "lock", "Lock the hunt", 60, -15, 190)
  hunt.interactableChanged:AddListener(function(on)
    lock.text = on and "Lock the hunt" or "Unlock the hunt"
    status.text = on and "the hunt button takes taps" or "the hunt button is locked"
  end)
  lock.onClick:AddListener(function() hunt.interactable = not hunt.interactable end)
end

local function ToggleAndDropdown(ui, page, status)
  local card = ui.Card(page, "Toggle and dropdown", 0, 237, 500, 120)
  local back = ui.Image(card, "panel", -150, -20, 80, 60)
  back.type = Engine.ImageType.Sliced
  ui.Node("ctrl", back, 0, 0, 10, 10)
  ui.Image(back, "paw", 0, 0, 44, 44).sceneObject.name = "unselect"
  ui.Image(back, "star", 0, 0, 44, 44).sceneObject.name = "select"
  local toggle = back.sceneObject:AddComponent(TToggle)
  toggle.onValueChanged:AddListener(function(on) status.text = on and "toggle: star" or "toggle: paw" end)

  local box = ui.Image(card, "panel", 70, -20, 220, 52)
  box.type = Engine.ImageType.Sliced
  local dropdown = box.sceneObject:AddComponent(TDropdown)
  dropdown.captionText = ui.Label(box, "", 0, 0, 200, 44, 18)
  local list = ui.Image(box, "panel", 0, -100, 220, 150)
  list.type = Engine.ImageType.Sliced
  local row = ui.Image(list, "panel", 0, 45, 200, 44)
  row.color = ui.colors.paper
  row.sceneObject:AddComponent(Engine.Toggle)
  dropdown.itemText = ui.Label(row, "", 0, 0, 190, 40, 18)
  list.sceneObject:SetActive(false)
  dropdown.template = list.transform
  dropdown:AddOptions({ "Grey wolf", "Arctic wolf", "Red wolf" })
  dropdown.onValueChanged:AddListener(function(index) status.text = "dropdown: option " .. index end)
end

local function Sliders(ui, page)
  local card = ui.Card(page, "A knob that follows, a mask that slides", 0, 114, 500, 110)
  local track = ui.Image(card, "panel", -110, -20, 200, 20)
  track.type = Engine.ImageType.Sliced
  local slider = track.sceneObject:AddComponent(TSlider)
  local fill = ui.Node("fill", track, 0, 0, 0, 0)
  fill.transform.anchorMin = Engine.Vector2(0, 0)
  fill.transform.anchorMax = Engine.Vector2(0, 1)
  slider.fillRect = fill.transform
  local knob = ui.Image(track, "paw", 0, 0, 36, 36)
  Anchor(knob.sceneObject, 0, 0.5)
  slider.follow = knob.transform
  slider.mask = knob.transform
  slider.value = 0.4

  local frame = ui.Image(card, "panel", 120, -20, 200, 28)
  frame.type = Engine.ImageType.Sliced
  frame.color = ui.colors.ink
  -- The mask slides left and the bar inside it the same way right, so the bar stays and shows less.
  local sliding = ui.Node("sliding", frame, 0, 0, 200, 28)
  sliding:AddComponent(TPixelMask).showMaskGraphic = false
  local bar = ui.Image(sliding, "panel", 0, 0, 200, 28)
  bar.type = Engine.ImageType.Sliced
  bar.color = ui.colors.moss
  local masked = frame.sceneObject:AddComponent(TSliderMask)
  masked.mask = sliding.transform
  masked.follow = bar.transform
  masked.value = 0.7
end

local function Progress(ui, page)
  local card = ui.Card(page, "A bar that levels up", 0, -17, 500, 130)
  local slider = ui.Slider(card, -60, -20, 300, 28)
  local track = slider.sceneObject
  local bar = card.sceneObject:AddComponent(SliderComponent)
  bar.slider = slider
  bar.progressText = ui.Label(track, "", 0, 0, 200, 28, 16, ui.colors.white)
  bar.timeGap = 1.2
  local level = 1
  local caption = ui.Caption(card, "level 1", -60, -52, 200)
  bar:LevelUpDir(350, 0, 1000, nil)
  local up = Button(ui, card, "level", "Level up", 170, -20, 120)
  up.onClick:AddListener(function()
    bar:LevelUpAnim(200 + (level * 170) % 700, 0, 1000, 1, function()
      level = level + 1
      caption.text = "level " .. level
    end)
  end)
end

local function Tabs(ui, page, status)
  local card = ui.Card(page, "Tabs over pages", 0, -162, 500, 140)
  local bar = ui.Node("tabs", card, 0, 0, 480, 60)
  local pages = {}
  for index, name in ipairs({ "Pack", "Den", "Hunt" }) do
    local tab = Button(ui, bar, "tab" .. index, name, -150 + (index - 1) * 150, 0, 130)
    local marks = tab.sceneObject:AddComponent(TabBtn)
    local on = ui.Image(tab.sceneObject, "panel", 0, -30, 100, 6)
    on.color = ui.colors.amber
    marks.selectState = on.sceneObject
    marks.targetText = tab.label
    pages[index] = ui.Caption(card, name .. " page", 0, -50, 300).sceneObject
  end
  local group = bar:AddComponent(TabGroup)
  group.ctrlPage = true
  group.pages = pages
  group.onTabBtn = function(index) status.text = "tab " .. index end
  group:ReInit()
  group.curIdx = 1
end

local function Moving(ui, page, status)
  local card = ui.Card(page, "Drag, swipe, arc", 0, -310, 500, 140)
  local hover = Button(ui, page, "hover", "Drag me", -150, -325, 120, THoverButton)
  hover.pressureChange = function(p) status.text = string.format("pressure %.2f", p) end
  local swipe = ui.Node("swipe", card, 20, -15, 140, 70):AddComponent(TSwipGraphic)
  swipe.swipAction = function(direction) status.text = direction.x > 0 and "swiped right" or "swiped left" end
  -- The caption lies over the area: the finger must reach the area through it.
  ui.Caption(card, "swipe here", 20, -15, 140).raycastTarget = false
  local arc = ui.Node("arc", card, 170, -40, 10, 10)
  arc:SetActive(false)
  for _ = 1, 5 do ui.Image(arc, "paw", 0, 0, 26, 26) end
  local layout = arc:AddComponent(TiledCircleLayOut)
  layout.radius = 60
  layout.offset = 36
  arc:SetActive(true)
end

function Page.Build(page, ui)
  local status = ui.Caption(page, "tap, drag and swipe", 0, -396, 460)
  status.sceneObject.name = "status"
  Buttons(ui, page, status)
  ToggleAndDropdown(ui, page, status)
  Sliders(ui, page)
  Progress(ui, page)
  Tabs(ui, page, status)
  Moving(ui, page, status)
end

return Page
