-- The launcher's own screen while it looks for and downloads an update: a line of text and a
-- progress bar on a canvas of its own, in the portrait reference space of 750 x 1500.

local M = {}

local Panel = {}
Panel.__index = Panel

local function Rect(parent, name, anchorMin, anchorMax, size, position)
  local object = Engine.SceneObject(name)
  object.transform:SetParent(parent.transform, false)
  local rect = object:AddComponent(Engine.RectTransform)
  rect.anchorMin, rect.anchorMax = anchorMin, anchorMax
  rect.sizeDelta, rect.anchoredPosition = size, position
  return object
end

function M.Open()
  local root = Engine.SceneObject("Launcher View")
  local canvas = root:AddComponent(Engine.Canvas)
  canvas.renderMode = Engine.RenderMode.ScreenSpaceOverlay
  canvas.sortingOrder = 100
  local scaler = root:AddComponent(Engine.CanvasScaler)
  scaler.uiScaleMode = Engine.ScaleMode.ScaleWithScreenSize
  scaler.referenceResolution = Engine.Vector2(750, 1500)

  local middle = Engine.Vector2(0.5, 0.5)
  local text = Rect(root, "Message", middle, middle, Engine.Vector2(640, 80), Engine.Vector2(0, 60))
    :AddComponent(Engine.Text)
  text.fontSize = 32
  text.alignment = Engine.TextAnchor.MiddleCenter
  text.color = Engine.Color(0.93, 0.9, 0.82, 1)

  local track = Rect(root, "Progress", middle, middle, Engine.Vector2(560, 28), Engine.Vector2(0, -20))
  track:AddComponent(Engine.Image).color = Engine.Color(0.1, 0.14, 0.16, 1)
  local fill = Rect(track, "Fill", Engine.Vector2(0, 0), Engine.Vector2(1, 1), Engine.Vector2(-8, -8),
    Engine.Vector2(0, 0)):AddComponent(Engine.Image)
  fill.color = Engine.Color(0.91, 0.62, 0.24, 1)
  fill.type = Engine.ImageType.Filled
  fill.fillMethod = Engine.FillMethod.Horizontal
  fill.fillAmount = 0
  track:SetActive(false)

  return setmetatable({ root = root, text = text, track = track, fill = fill, shown = -1 }, Panel)
end

function Panel:Say(message)
  if Engine.IsAlive(self.root) then self.text.text = message end
end

-- `fraction` from 0 to 1; the log hears of each tenth.
function Panel:Progress(fraction)
  if not Engine.IsAlive(self.root) then return end
  self.track:SetActive(true)
  self.fill.fillAmount = fraction
  local tenth = math.floor(fraction * 10)
  if tenth ~= self.shown then
    self.shown = tenth
    print(string.format("launcher: downloaded %d%%", tenth * 10))
  end
end

function Panel:Close()
  if Engine.IsAlive(self.root) then Engine.Destroy(self.root) end
end

return M
