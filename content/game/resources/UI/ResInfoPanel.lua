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
  -- The pack counter shows only in the den. Its bar hangs below it, on a canvas of its own that draws
  -- first, so that hiding the counter hides the bar.
  p.Box("WolfTxt", p.Place({ 150, 84 }, { -40, -40 }, "topRight"), {
    p.Text("1/15", 44, c.ink, "MiddleRight"),
    p.Box("Bar", p.Place({ 250, 84 }, { 12, 0 }, "right"), {
      Canvas { overrideSorting = true, sortingOrder = 9 },
      Image { color = c.card, raycastTarget = false },
      p.Box("Icon", p.Place({ 56, 56 }, { 16, 0 }, "left"), { Image { color = "#9aa9b0", raycastTarget = false } }),
    }),
  }),
  p.Box("MeatAniTrans", p.Fill()),
})
