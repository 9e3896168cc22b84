-- The level select: the forest, then the desert, then the snow, each open once the one before is won.
local p = require "panels"
local c = p.colors

local function level(name, button, lock, title, color, y)
  return p.Box(name, p.Place({ 560, 170 }, { 0, y }), {
    p.Button(button, p.Fill(), title, color),
    p.Box(lock, p.Fill(), {
      p.Shape("slab", c.lock),
      p.Icon("Icon", p.Place({ 64, 64 }, { 40, 4 }, "left"), "icon_lock"),
      p.Label("Txt", p.Fill(), title, 44, "#7f8f96"),
    }),
  })
end

return p.Panel(LevelChoosePanel {}, {
  p.Box("Shade", p.Fill(), { Image { color = c.shade } }),
  p.Box("content", p.Fill(), {
    p.Card("Card", p.Place({ 640, 960 }), {
      p.Label("Title", p.Place({ 600, 100 }, { 0, -40 }, "top"), "Choose a hunt", 52),
    }),
    p.Box("levels", p.Place({ 640, 960 }), {
      level("level1", "startBtn1", "lockTran1", "Forest", "#5b8c4a", 140),
      level("level1 (2)", "startBtn3", "lockTran3", "Desert", "#c98c3f", -50),
      level("level1 (1)", "startBtn2", "lockTran2", "Snow", "#6f9bb8", -240),
    }),
    p.Button("closeBtn", p.Place({ 300, 100 }, { 0, -400 }), "Back", c.dusk),
    p.Hint("GuideTrans", p.Place({ 380, 76 }, { 0, 272 }), "Start with the forest!"),
  }),
})
