-- Every tween and frame animation of the kit that draws in the UI, each looping on its own sample, and a
-- group of tweens played together.
local Page = {}

-- Plays `tween` out and back for ever.
local function Loop(tween, seconds)
  tween.duration = seconds or 1
  tween.isLoop = true
  tween.tweenType = TweenPlayType.PingPong
  tween:Play()
  return tween
end

function Page.Build(page, ui)
  local card = ui.Card(page, "Tweens and frame animations", 0, 0, 500, 840)
  local cells = {}
  -- A sample's place: three a line, with its caption below.
  local function Cell(caption)
    local index = #cells
    local x, y = -160 + (index % 3) * 160, 290 - math.floor(index / 3) * 175
    local cell = ui.Node("cell", card, x, y, 150, 150)
    -- The longest class names shrink to fit their column.
    local label = ui.Caption(card, caption, x, y - 78, 156)
    label.resizeTextForBestFit = true
    label.resizeTextMinSize = 10
    label.resizeTextMaxSize = 16
    cells[#cells + 1] = cell
    return cell
  end
  local function Paw(parent, x, y, size)
    return ui.Image(parent, "paw", x or 0, y or 0, size or 56, size or 56)
  end

  local faded = Cell("AlphaAnimation")
  faded:AddComponent(Engine.CanvasGroup)
  ui.Image(faded, "wolf", 0, 0, 90, 90)
  Loop(faded:AddComponent(AlphaAnimation))

  local coloured = Cell("ColorAnimation")
  ui.Image(coloured, "star", 0, 0, 90, 90)
  local colour = coloured:AddComponent(ColorAnimation)
  colour.from = ui.colors.white
  colour.to = ui.colors.moss
  Loop(colour)

  local scaled = Paw(Cell("ScaleAnimation"), 0, 0, 80)
  Loop(scaled.sceneObject:AddComponent(ScaleAnimation))

  local turned = Paw(Cell("RotateAnimation"), 0, 0, 70)
  local turn = turned.sceneObject:AddComponent(RotateAnimation)
  turn.to = Engine.Vector3(0, 0, 180)
  Loop(turn, 1.5)

  local moved = Paw(Cell("LineAnimation"))
  local line = moved.sceneObject:AddComponent(LineAnimation)
  line.from = Engine.Vector3(-45, -30, 0)
  line.to = Engine.Vector3(45, 30, 0)
  Loop(line)

  local anchored = Paw(Cell("RTLineAnimation"))
  local rtLine = anchored.sceneObject:AddComponent(RTLineAnimation)
  rtLine.from = Engine.Vector3(-45, 30, 0)
  rtLine.to = Engine.Vector3(45, -30, 0)
  Loop(rtLine)

  local curved = Paw(Cell("BezierLineAnimation"), 0, 0, 40)
  local bezier = curved.sceneObject:AddComponent(BezierLineAnimation)
  bezier.from = Engine.Vector3(-50, -40, 0)
  bezier.cross = Engine.Vector3(0, 90, 0)
  bezier.to = Engine.Vector3(50, -40, 0)
  Loop(bezier)

  local arced = ui.Image(Cell("FantasyLineAnimation"), "star", 0, 0, 36, 36)
  local fantasy = arced.sceneObject:AddComponent(FantasyLineAnimation)
  fantasy.from = Engine.Vector3(-50, -30, 0)
  fantasy.to = Engine.Vector3(50, -30, 0)
  fantasy.fantasyCurve = Engine.AnimationCurve({ Engine.Keyframe(0, 0, 4, 4), Engine.Keyframe(0.5, 1, 0, 0),
    Engine.Keyframe(1, 0, -4, -4) })
  fantasy.fantasyCurveRange = 0.6
  fantasy.IsLineDirection = true
  Loop(fantasy, 1.4)

  local counted = Cell("ValueAnimation")
  local number = ui.Label(counted, "0", 0, 0, 140, 60, 40, ui.colors.paper)
  local value = counted:AddComponent(ValueAnimation)
  value.from = 0
  value.to = 100
  Loop(value, 2)
  ui.EveryFrame(counted, function() number.text = tostring(math.floor(value.cur + 0.5)) end)

  local words = Cell("TextAnimation")
  local said = ui.Label(words, "", 0, 0, 140, 60, 30, ui.colors.amber)
  local frames = words:AddComponent(TextAnimation)
  frames.text = said
  frames.texts = { "Howl", "Hunt", "Rest", "Roam" }
  frames.fps = 2
  frames.isLoop = true
  frames.clockAlign = true
  frames:Play()

  local flipped = Cell("ImageAnimation")
  local shown = ui.Node("frames", flipped, 0, 0, 80, 80):AddComponent(Engine.Image)
  local pictures = {}
  for index, name in ipairs({ "wolf", "paw", "star" }) do
    pictures[index] = ui.Image(flipped, name, 0, 0, 10, 10)
    pictures[index].sceneObject:SetActive(false)
  end
  local flip = flipped:AddComponent(ImageAnimation)
  flip.image = shown
  flip.fps = 2
  flip.isLoop = true
  -- The pictures load by name; the animation starts with the sprites they were given.
  ui.EveryFrame(flipped, function()
    if flip.isPlaying or not pictures[3].sprite then return end
    flip.sprites = { pictures[1].sprite, pictures[2].sprite, pictures[3].sprite }
    flip:ReloadFrame()
    flip:Play()
  end)

  local shaken = Paw(Cell("ShakeAnimation"), 0, 0, 70)
  local shake = shaken.sceneObject:AddComponent(ShakeAnimation)
  shake.shakeRange = 6
  shake.shakeRate = 0.05
  shake:Play()

  -- A group pops a star in, grown and faded in together, every 1.5 s. The button retimes the group:
  -- the next pop takes the new duration, and a pop under way still ends on full size.
  local popped = ui.Node("popped", card, -195, -366, 64, 64)
  popped:AddComponent(Engine.CanvasGroup)
  ui.Image(popped, "star", 0, 0, 60, 60)
  local grow = popped:AddComponent(ScaleAnimation)
  grow.from = Engine.Vector3(0.3, 0.3, 1)
  local fade = popped:AddComponent(AlphaAnimation)
  fade.from = 0
  fade.to = 1
  local group = popped:AddComponent(AnimGroup)
  group.anims = { grow, fade }
  group:SetDuration(0.4)
  local slow = false
  local retime = ui.Button(card, "group_pop", "AnimGroup: tap for slow pops", 45, -366, 370, 60)
  retime.onClick:AddListener(function()
    slow = not slow
    group:SetDuration(slow and 1.2 or 0.4)
    retime.label.text = slow and "AnimGroup: tap for quick pops" or "AnimGroup: tap for slow pops"
  end)
  local nextPop = 0
  ui.EveryFrame(popped, function(seconds)
    if seconds < nextPop then return end
    group:Play()
    nextPop = seconds + 1.5
  end)
end

return Page
