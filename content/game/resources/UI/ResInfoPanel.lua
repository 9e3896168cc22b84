-- The food and pack counters across the top of the screen.
local p = require "panels"
local c = p.colors

return p.Panel(ResInfoPanel { meat = asset("Prefabs/MeatIcon") }, {
  -- Room for five digits of food.
  p.Plate("FoodBar", p.Place({ 214, 84 }, { 28, -40 }, "topLeft"), "icon_meat", { p.BelowNotch() }),
  p.Box("ResTxt", p.Place({ 136, 84 }, { 100, -40 }, "topLeft"), {
    p.Text("0", 44, c.ink, "MiddleLeft"),
    p.BelowNotch(),
    p.Box("Target", p.Place({ 10, 10 }, { -40, 0 }, "left")),
  }),
  -- The pack counter shows only in the den. Its plate hangs below it, on a canvas of its own that draws
  -- first, so that hiding the counter hides the plate.
  p.Box("WolfTxt", p.Place({ 136, 84 }, { -48, -40 }, "topRight"), {
    p.Text("1/15", 44, c.ink, "MiddleRight"),
    p.BelowNotch(),
    p.Box("Bar", p.Place({ 230, 84 }, { 20, 0 }, "right"), {
      Canvas { overrideSorting = true, sortingOrder = 9 },
      p.Shape("pill", c.card),
      p.Icon("Icon", p.Place({ 60, 60 }, { 14, 0 }, "left"), "icon_wolf"),
    }),
  }),
  p.Box("MeatAniTrans", p.Fill()),
})
