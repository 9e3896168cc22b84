-- The title: the game's name, the content version and, when the launcher has one, a note on the
-- update, on a canvas of their own.

local M = {}

local function Line(root, name, text, size, y)
  local object = Engine.SceneObject(name)
  object.transform:SetParent(root.transform, false)
  local rect = object:AddComponent(Engine.RectTransform)
  local middle = Engine.Vector2(0.5, 0.5)
  rect.anchorMin, rect.anchorMax = middle, middle
  rect.sizeDelta, rect.anchoredPosition = Engine.Vector2(700, size * 2), Engine.Vector2(0, y)
  local label = object:AddComponent(Engine.Text)
  label.text, label.fontSize = text, size
  label.alignment = Engine.TextAnchor.MiddleCenter
  label.color = Engine.Color(0.93, 0.9, 0.82, 1)
  return label
end

-- `version` is the content's; the label shows its build number, the part after the last ".".
function M.Show(version, note)
  local root = Engine.SceneObject("Title")
  root:AddComponent(Engine.Canvas).renderMode = Engine.RenderMode.ScreenSpaceOverlay
  local scaler = root:AddComponent(Engine.CanvasScaler)
  scaler.uiScaleMode = Engine.ScaleMode.ScaleWithScreenSize
  scaler.referenceResolution = Engine.Vector2(750, 1500)
  local name = Line(root, "Name", GAME_NAME or "Wolfpack", 72, 240)
  Line(root, "Version", "v" .. tostring(version), 24, -590)
  if note then Line(root, "Note", note, 26, -520) end

  -- The way into the game: the loading scene, which goes on to the den.
  root:AddComponent(Engine.GraphicRaycaster)
  if not Engine.EventSystem.current then Engine.SceneObject("EventSystem"):AddComponent(Engine.EventSystem) end
  local play = Engine.SceneObject("Play")
  play.transform:SetParent(root.transform, false)
  local rect = play:AddComponent(Engine.RectTransform)
  local middle = Engine.Vector2(0.5, 0.5)
  rect.anchorMin, rect.anchorMax = middle, middle
  rect.sizeDelta, rect.anchoredPosition = Engine.Vector2(420, 130), Engine.Vector2(0, -260)
  play:AddComponent(Engine.Image).color = Engine.Color(0.91, 0.64, 0.24, 1)
  local button = play:AddComponent(Engine.Button)
  local label = Line(play, "Label", "Hunt", 52, 0)
  label.raycastTarget = false
  local started = false
  button.onClick:AddListener(function()
    if started then return end
    started = true
    Loader.LoadScene("loading_scene", function() end)
  end)

  -- The kit's tweens: the title fades in while its name settles from a little larger.
  root:AddComponent(Engine.CanvasGroup)
  local fade = root:AddComponent(AlphaAnimation)
  fade.from, fade.to, fade.duration = 0, 1, 0.6
  fade:Play()
  local settle = name.sceneObject:AddComponent(ScaleAnimation)
  settle.from, settle.to, settle.duration = Engine.Vector3(1.15, 1.15, 1), Engine.Vector3(1, 1, 1), 0.8
  settle:Play()
  return root
end

return M
