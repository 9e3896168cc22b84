-- The pause button and the menu that it opens.
local p = require "panels"
local c = p.colors

return p.Panel(MenuPanel {}, {
  p.Button("PauseBtn", p.Place({ 96, 96 }, { -28, -150 }, "topRight"), "II", c.dusk),
  p.Box("MenuTrans", p.Fill(), {
    Image { color = c.shade },
    p.Card("Card", p.Place({ 560, 520 }), {
      p.Label("Title", p.Place({ 500, 100 }, { 0, -40 }, "top"), "Paused", 56),
    }),
    p.Button("ContinueBtn", p.Place({ 420, 120 }, { 0, 20 }), "Continue", c.amber),
    p.Button("ReturnBtn", p.Place({ 420, 120 }, { 0, -140 }), "Back to the den", c.dusk),
  }),
})
