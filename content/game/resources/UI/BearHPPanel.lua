-- The bear's health, in segments whose two colours take turns.
local p = require "panels"
local c = p.colors

local function bar(name, color)
  return p.Box(name, p.Fill(), { p.Shape("pill", color, 1.4, { type = "Filled", fillMethod = "Horizontal" }) })
end

return p.Panel(BearHPPanel {}, {
  p.Box("HPTrans", p.Place({ 520, 60 }, { 20, -150 }, "top"), {
    p.Shape("pill", c.card, 1),
    p.BelowNotch(),
    p.Box("HPBGTrans", RectTransform { anchorMin = { 0, 0 }, anchorMax = { 1, 1 }, offsetMin = { 76, 10 },
                                       offsetMax = { -96, -10 } }, {
      p.Shape("pill", "#0b1114", 1.4),
      bar("RedImg", c.red), bar("PurpleImg", c.purple),
    }),
    p.Icon("Icon", p.Place({ 76, 76 }, { -14, 4 }, "left"), "icon_bear"),
    p.Label("CountTxt", p.Place({ 90, 60 }, { -8, 0 }, "right"), "x4", 40),
  }),
})
