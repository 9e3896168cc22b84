-- The food and pack counters across the top of the screen.
local p = require "panels"
local c = p.colors

return p.Panel(ResInfoPanel { meat = asset("Prefabs/MeatIcon") }, {
  p.Box("FoodBar", p.Place({ 250, 84 }, { 28, -40 }, "topLeft"), {
    Image { color = c.card, raycastTarget = false },
    p.Box("Icon", p.Place({ 56, 56 }, { 16, 0 }, "left"), { Image { color = c.red, raycastTarget = false } }),
  }),
  p.Box("ResTxt", p.Place({ 150, 84 }, { 108, -40 }, "topLeft"), {
    p.Text("0", 44, c.ink, "MiddleLeft"),
    p.Box("Target", p.Place({ 10, 10 }, { -40, 0 }, "left")),
  }),
  p.Box("WolfBar", p.Place({ 250, 84 }, { -28, -40 }, "topRight"), {
    Image { color = c.card, raycastTarget = false },
    p.Box("Icon", p.Place({ 56, 56 }, { 16, 0 }, "left"), { Image { color = "#9aa9b0", raycastTarget = false } }),
  }),
  p.Label("WolfTxt", p.Place({ 150, 84 }, { -40, -40 }, "topRight"), "1/15", 44, c.ink, "MiddleRight"),
  p.Box("MeatAniTrans", p.Fill()),
})
