-- The hunt is won.
local p = require "panels"
local c = p.colors

return p.Panel(TaskCompletePanel {}, {
  p.Box("BG", p.Fill(), {
    Image { color = c.shade },
    p.Card("Card", p.Place({ 600, 580 }), {
      TweenPlayer { kind = "Scale", from = { 0.5, 0.5, 1 }, to = { 1, 1, 1 }, useFrom = true, duration = 0.4,
                    ease = "OutBack" },
      p.Box("Icon", p.Place({ 140, 140 }, { 0, 70 }, "top"), {
        p.Shape("disc", c.amber),
        p.Icon("Meat", p.Fill(22), "icon_meat"),
      }),
      p.Label("Title", p.Place({ 560, 100 }, { 0, -90 }, "top"), "Hunt complete!", 60, c.amber),
      p.Label("Txt", p.Place({ 520, 100 }, { 0, 20 }), "The pack eats well tonight.", 34),
    }),
    p.Button("ReturnBtn", p.Place({ 460, 120 }, { 0, -170 }), "Back to the den", c.moss, nil, "icon_home"),
  }),
})
