-- The leafy shade round the screen's edge while the stealth wolf hides in a bush.
local p = require "panels"

return p.Panel(ScreenEffectPanel {}, {
  p.Box("bgImg", p.Fill(), {
    Image { sprite = "vignette", color = "#173f1ce6", raycastTarget = false },
    CanvasGroup { blocksRaycasts = false },
  }),
})
