-- The hunt is won.
local p = require "panels"
local c = p.colors

return p.Panel(TaskCompletePanel {}, {
  p.Box("BG", p.Fill(), {
    Image { color = c.shade },
    p.Card("Card", p.Place({ 600, 560 }), {
      TweenPlayer { kind = "Scale", from = { 0.5, 0.5, 1 }, to = { 1, 1, 1 }, useFrom = true, duration = 0.4,
                    ease = "OutBack" },
      p.Label("Title", p.Place({ 560, 120 }, { 0, -60 }, "top"), "Hunt complete!", 60, c.amber),
      p.Label("Txt", p.Place({ 520, 120 }, { 0, 20 }), "The pack eats well tonight.", 34),
    }),
    p.Button("ReturnBtn", p.Place({ 420, 120 }, { 0, -170 }), "Back to the den", c.moss),
  }),
})
