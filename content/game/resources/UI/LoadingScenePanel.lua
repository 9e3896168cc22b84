-- Covers the screen while the next scene loads.
local p = require "panels"

return p.Panel(LoadingScenePanel {}, {
  Image { color = "#1c2a30" },
  p.Label("Txt", p.Place({ 600, 100 }, { 0, -60 }), "Tracking the herd...", 44),
  p.Box("Paw", p.Place({ 60, 60 }, { 0, 60 }), {
    Image { sprite = "icon_paw", color = "#e8a33d", raycastTarget = false },
    TweenPlayer { kind = "Rotate", to = { 0, 0, 360 }, duration = 1.2, loops = -1 },
  }),
})
