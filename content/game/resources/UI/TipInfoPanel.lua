-- A short message that pops up and goes after a second.
local p = require "panels"

return p.Panel(TipInfoPanel {}, {
  p.Box("BGTrans", p.Place({ 600, 110 }, { 0, 200 }), {
    CanvasGroup { blocksRaycasts = false },
    TweenPlayer { kind = "Scale", from = { 0.6, 0.6, 1 }, to = { 1, 1, 1 }, useFrom = true, duration = 0.25,
                  ease = "OutBack" },
    p.Box("BGImg", p.Fill(), {
      p.Shape("round", "#11191ce6"),
      TweenPlayer { kind = "MoveLocal", to = { 0, 20, 0 }, relative = true, duration = 1, ease = "OutQuad" },
      p.Label("Txt", p.Fill(10), "", 38),
    }),
  }),
})
