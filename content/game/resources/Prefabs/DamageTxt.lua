-- One damage number: it pops, rises and goes back to the pool after a second.
local p = require "panels"

return p.Box("DamageTxt", p.Place({ 240, 80 }), {
  Text { text = "-0", fontSize = 40, color = "#ffffff", alignment = "MiddleCenter", fontStyle = "Bold",
         raycastTarget = false },
  DamageTxt {},
  TweenPlayer { kind = "Scale", to = { 1, 1, 1 }, duration = 0.2, ease = "OutBack" },
  TweenPlayer { kind = "MoveLocal", to = { 0, 90, 0 }, relative = true, duration = 0.9, ease = "OutQuad" },
})
