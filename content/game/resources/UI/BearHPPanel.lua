-- The bear's health, in segments whose two colours take turns.
local p = require "panels"
local c = p.colors

local function bar(name, color)
  return p.Box(name, p.Fill(), { Image { color = color, type = "Filled", fillMethod = "Horizontal",
                                         raycastTarget = false } })
end

return p.Panel(BearHPPanel {}, {
  p.Box("HPTrans", p.Place({ 520, 64 }, { -30, -290 }, "top"), {
    Image { color = c.card, raycastTarget = false },
    p.Box("HPBGTrans", p.Fill(8), { bar("RedImg", c.red), bar("PurpleImg", c.purple) }),
    p.Label("CountTxt", p.Place({ 120, 64 }, { 70, 0 }, "right"), "x4", 40),
    p.Label("Name", p.Place({ 300, 48 }, { 0, 44 }, "top"), "Bear", 34),
  }),
})
