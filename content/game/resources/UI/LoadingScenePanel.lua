-- Covers the screen while the next scene loads: a paw turning on a soft disc, and a line of text.
local p = require "panels"

return p.Panel(LoadingScenePanel {}, {
  Image { color = "#1c2a30" },
  p.Box("Ring", p.Place({ 200, 200 }, { 0, 90 }), {
    Image { sprite = "disc", color = "#e8a33d26", raycastTarget = false },
  }),
  p.Box("Paw", p.Place({ 110, 110 }, { 0, 90 }), {
    Image { sprite = "icon_paw", color = "#e8a33d", raycastTarget = false },
    TweenPlayer { kind = "Rotate", to = { 0, 0, 360 }, duration = 1.2, loops = -1 },
  }),
  p.Label("Txt", p.Place({ 600, 100 }, { 0, -70 }), "Tracking the herd...", 44),
})
