-- The pause button and the menu that it opens.
local p = require "panels"
local c = p.colors

return p.Panel(MenuPanel {}, {
  p.IconButton("PauseBtn", p.Place({ 100, 104 }, { -28, -30 }, "topRight"), "icon_pause", c.dusk,
                { p.BelowNotch() }),
  p.Box("MenuTrans", p.Fill(), {
    Image { color = c.shade },
    p.Card("Card", p.Place({ 560, 540 }), {
      p.Label("Title", p.Place({ 500, 100 }, { 0, -40 }, "top"), "Paused", 56),
    }),
    p.Button("ContinueBtn", p.Place({ 460, 120 }, { 0, 20 }), "Continue", c.amber, nil, "icon_play"),
    p.Button("ReturnBtn", p.Place({ 460, 120 }, { 0, -140 }), "Back to the den", c.dusk, nil, "icon_home"),
  }),
})
