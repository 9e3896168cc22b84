-- The leafy tint while the stealth wolf hides in a bush.
local p = require "panels"

return p.Panel(ScreenEffectPanel {}, {
  p.Box("bgImg", p.Fill(), { Image { color = "#1e4d2466", raycastTarget = false }, CanvasGroup {} }),
})
