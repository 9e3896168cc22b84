-- A health bar over each wounded wolf; the leader's is larger and golden.
local p = require "panels"
local c = p.colors

-- A bar: a dark track, and as its first child the filled health. The panel puts the bar's pivot a little
-- above the wolf; the bar hangs higher still, by a height that grows with the screen as the wolves do.
local function bar(name, size, inset, color, scale)
  local rect = RectTransform { anchorMin = { 0.5, 0.5 }, anchorMax = { 0.5, 0.5 }, sizeDelta = size,
                               pivot = { 0.5, -72 / size[2] } }
  return p.Box(name, rect, {
    p.Shape("pill", "#11191cd9", scale),
    p.Box("Fill", p.Fill(inset), { p.Shape("pill", color, scale, { type = "Filled", fillMethod = "Horizontal" }) }),
  })
end

-- The bars draw on a canvas of their own, before the panels' canvas, so that the bars of wolves near the
-- top of the screen pass under its counters.
return Object {
  name = "HPPanel", p.Fill(),
  HPPanel { wolf = "Templates/WolfBar", header = "Templates/LeaderBar" },
  Canvas { overrideSorting = true, sortingOrder = 9 },
  p.Box("HPTrans", p.Fill()),
  Object { name = "Templates", active = false,
    bar("WolfBar", { 100, 18 }, 3, "#7cc35a", 3.5),
    bar("LeaderBar", { 136, 24 }, 4, c.amber, 2.6),
  },
}
