-- The stick and the kill counter. The whole screen takes the press; the stick's base shows under the
-- finger while it is down.
local p = require "panels"
local c = p.colors

-- Wide enough for "Complete"; a little right of the middle, clear of the food counter and the pause
-- button.
local counter = p.Place({ 310, 84 }, { 42, -40 }, "top")

return p.Panel(JoystickPanel {}, {
  p.Box("JoystickTrans", p.Fill(), {
    -- Takes presses everywhere and draws nothing: an empty text is a target without pixels.
    Text { text = "" },
    JoyStick { handle = "JoystickTrans/Base/Knob", bg = "JoystickTrans/Base", maxDistance = 100 },
    p.Box("Base", p.Place({ 260, 260 }), {
      Image { sprite = "ring", color = "#fdf6e3", raycastTarget = false },
      p.Box("Knob", p.Place({ 124, 124 }), { Image { sprite = "knob", raycastTarget = false } }),
    }),
  }),
  p.Plate("Counter", counter, "icon_paw", { p.BelowNotch() }),
  -- Over the plate, right of its icon.
  p.Box("totalTxt", RectTransform { anchorMin = { 0.5, 1 }, anchorMax = { 0.5, 1 }, pivot = { 0.5, 1 },
                                    anchoredPosition = { 74, -40 }, sizeDelta = { 216, 84 } }, {
    Text { text = "0/5", fontSize = 44, color = c.ink, alignment = "MiddleCenter", fontStyle = "Bold",
           raycastTarget = false },
    p.BelowNotch(),
  }),
})
