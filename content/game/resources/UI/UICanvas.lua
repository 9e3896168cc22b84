-- The canvas of the gameplay's panels. It survives scene loads; its four layers draw in this order.
local p = require "panels"

return Object {
  name = "UICanvas",
  p.Fill(),
  Canvas { sortingOrder = 10 },
  CanvasScaler { uiScaleMode = "ScaleWithScreenSize", referenceResolution = { 750, 1500 },
                 matchWidthOrHeight = 0 },
  GraphicRaycaster {},
  EventSystem {},
  p.Box("BottomLayer", p.Fill()),
  p.Box("MiddleLayer", p.Fill()),
  p.Box("TopLayer", p.Fill()),
  p.Box("SystemLayer", p.Fill()),
}
