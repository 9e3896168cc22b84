-- Three buttons that change their look with their state: a colour, a press scale on a named curve, and
-- a sprite, each for normal, pressed and locked. The looks are set on templates, not by scripts.
local paper, amber, gray = { 0.96, 0.93, 0.87, 1 }, { 0.88, 0.51, 0.23, 1 }, { 0.62, 0.6, 0.58, 1 }
local ink = { 0.22, 0.16, 0.12, 1 }

local function Caption(text)
  return Object { name = "label", RectTransform { sizeDelta = { 124, 44 } },
    TText { text = text, fontSize = 18, color = ink, alignment = "MiddleCenter" } }
end

local function Back(name, x, ...)
  return Object { name = name,
    RectTransform { anchoredPosition = { x, 0 }, sizeDelta = { 140, 56 } },
    TXImage { sprite = "panel", type = "Sliced", color = paper },
    TButton { label = "./label" },
    ... }
end

return Object {
  RectTransform { sizeDelta = { 460, 60 } },
  CurveManager { curves = { { name = "bounce", curve = { keys = {
    { time = 0, value = 0, inTangent = 0, outTangent = 4 }, { time = 0.6, value = 1.12, inTangent = 0, outTangent = 0 },
    { time = 1, value = 1, inTangent = 0, outTangent = 0 } } } } } },
  Back("colour", -160, ButtonColorSwitch { target = ".", normal = paper, down = amber, disable = gray },
    Caption("Colour")),
  Back("scale", 0, ButtonScale { to = { 1.18, 1.18, 1 }, tailTime = 0.35, curveName = "bounce" },
    Caption("Scale")),
  Back("picture", 160,
    ButtonImageSwitch { image = "./icon", normal = "paw", down = "star", disable = "wolf" },
    Object { name = "icon", RectTransform { sizeDelta = { 44, 44 } }, TXImage { sprite = "paw" } },
    Caption("")),
}
