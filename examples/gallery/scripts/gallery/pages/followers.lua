-- Objects that keep in step: a row that repeats a template as often as asked, and a leader whose
-- position and turn its followers copy, with a name tag that trails it.
local Page = {}

local function Repeater(ui, page, status)
  local card = ui.Card(page, "A row repeated from a template", 0, 270, 500, 260)
  local row = ui.Node("row", card, 0, 10, 460, 100)
  local layout = row:AddComponent(Engine.HorizontalLayoutGroup)
  layout.spacing = 8
  layout.childAlignment = Engine.TextAnchor.MiddleCenter
  layout.childControlWidth = false
  layout.childControlHeight = false
  layout.childForceExpandWidth = false
  local template = ui.Image(row, "wolf", 0, 0, 64, 64)
  template.sceneObject.name = "wolf"
  local refer = template.sceneObject:AddComponent(ReferGameObjects)
  local repeater = row:AddComponent(VariedChildren)
  repeater.cbase = refer
  repeater.keepShow = true
  local count, made = 3, 0
  local shown = ui.Caption(card, "", 0, -55, 300)
  local function Show()
    repeater:SetCount(count)
    shown.text = count .. (count == 1 and " wolf" or " wolves")
    made = math.max(made, count)
    status.text = "rows made so far: " .. made .. "; hidden ones are kept"
  end
  ui.Button(card, "fewer", "Fewer", -90, -95, 150).onClick:AddListener(function()
    count = math.max(0, count - 1)
    Show()
  end)
  ui.Button(card, "more", "More", 90, -95, 150).onClick:AddListener(function()
    count = math.min(6, count + 1)
    Show()
  end)
  Show()
end

local function Leader(ui, page, status)
  local card = ui.Card(page, "Followers copy a leader", 0, -130, 500, 500)
  local field = ui.Node("field", card, 0, -20, 460, 400)
  local leader = ui.Image(field, "star", 0, 0, 70, 70)
  leader.sceneObject.name = "leader"
  local manager = leader.sceneObject:AddComponent(UIChildTransformMgr)
  -- Two paws that keep their offsets from the leader; one of them also turns with it.
  local left = ui.Image(field, "paw", -80, -60, 44, 44)
  local right = ui.Image(field, "paw", 80, -60, 44, 44)
  manager:KeepPosFollow(left.sceneObject)
  manager:KeepPosFollow(right.sceneObject)
  manager:KeepAngleFollow(right.sceneObject)
  -- A name tag that follows the leader's local position with an offset.
  local tag = ui.Label(field, "the alpha", 0, 0, 140, 30, 16, ui.colors.paper)
  local follow = tag.sceneObject:AddComponent(FollowGameObject)
  follow.target = leader.transform
  follow.offset = Engine.Vector3(0, 56, 0)
  local paused = false
  ui.EveryFrame(leader, function(seconds)
    if paused then return end
    local angle = seconds * 0.8
    leader.transform.anchoredPosition = Engine.Vector2(math.cos(angle) * 130, math.sin(angle * 2) * 90)
    leader.transform.localEulerAngles = Engine.Vector3(0, 0, seconds * 60 % 360)
  end)
  local pause = ui.Button(card, "pause", "Pause", 0, -205, 150)
  pause.onClick:AddListener(function()
    paused = not paused
    pause.text = paused and "Go on" or "Pause"
    status.text = paused and "the leader stops, and so do the followers" or "the leader runs on"
  end)
end

function Page.Build(page, ui)
  local status = ui.Status(page, "more rows, fewer rows; the leader runs")
  Repeater(ui, page, status)
  Leader(ui, page, status)
end

return Page
