-- Pointer behaviours: a button that repeats while it is held, and a full-width view that is swiped away
-- from the left edge, with the view behind it following in parallax.
local Page = {}

local function Hold(ui, page, status)
  local card = ui.Card(page, "Hold to feed the pack", 0, 290, 500, 220)
  local feed = ui.Button(card, "feed", "Hold me", -110, -10, 200, 90)
  local meat = ui.Label(card, "0", 110, 10, 160, 60, 44, ui.colors.amber)
  meat.sceneObject.name = "meat"
  ui.Caption(card, "pieces of meat", 110, -35, 180)
  ui.Caption(card, "a tap gives one; holding gives one every 0.2 s", 0, -80, 460)
  local handler = feed.sceneObject:AddComponent(PointerHandler)
  handler.longClickButton = feed
  local total = 0
  handler.onLongClick:AddListener(function(ticks)
    total = total + 1
    meat.text = tostring(total)
    status.text = ticks == 0 and "a tap: one piece" or "held: tick " .. ticks
  end)
  handler.onLongClickCancel:AddListener(function() status.text = status.text .. ", then let go" end)
  handler.onPointerEnter = function() feed.label.color = ui.colors.amber end
  handler.onPointerExit = function() feed.label.color = ui.colors.ink end
end

local function Swipe(ui, page, status)
  local card = ui.Card(page, "Swipe back from the left edge", 0, -90, 500, 500)
  -- Both views span the page's whole width, as full-screen views do; the card shows where they are.
  local views = ui.Node("views", page, 0, -110, 540, 420)
  -- The view behind starts a quarter of the reference width to the left, and is wide enough to fill
  -- the screen on its way back.
  local back = ui.Image(views, "panel", -187.5, 0, 800, 420)
  back.sceneObject.name = "back_view"
  back.type = Engine.ImageType.Sliced
  back.color = ui.colors.moss
  ui.Label(back, "The den", 187.5, 120, 400, 50, 30, ui.colors.white)
  ui.Image(back, "wolf", 187.5, -10, 150, 150)
  local again = ui.Button(back, "again", "Back to the hunt", 187.5, -150, 240, 56)

  local front = ui.Image(views, "panel", 0, 0, 540, 420)
  front.sceneObject.name = "front_view"
  front.type = Engine.ImageType.Sliced
  front.color = ui.colors.paper
  ui.Label(front, "The hunt", 0, 120, 400, 50, 30)
  ui.Image(front, "paw", 0, -10, 120, 120)
  ui.Label(front, "drag from the very left edge to the right", 0, -140, 440, 40, 18)
  local edge = ui.Node("edge", front, -258, 0, 8, 340):AddComponent(Engine.Image)
  edge.color = ui.colors.amber
  edge.raycastTarget = false

  local gesture = front.sceneObject:AddComponent(GestureRecognizer)
  gesture.backRt = back.transform
  gesture.ViewDisappear = function()
    front.sceneObject:SetActive(false)
    status.text = "the view has gone: the den is shown"
  end
  again.onClick:AddListener(function()
    front.transform.anchoredPosition = Engine.Vector2(0, 0)
    back.transform.anchoredPosition = Engine.Vector2(-187.5, 0)
    front.sceneObject:SetActive(true)
    status.text = "the hunt view is back"
  end)
  return card
end

function Page.Build(page, ui)
  local status = ui.Status(page, "hold the button, swipe the view")
  Hold(ui, page, status)
  Swipe(ui, page, status)
end

return Page
