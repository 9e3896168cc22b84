-- The holder of the floating damage numbers. They draw on a canvas of their own, before the panels' canvas,
-- so that numbers that rise into the top row pass under its counters.
local p = require "panels"

return p.Panel(DamageTextPanel {}, {
  Canvas { overrideSorting = true, sortingOrder = 9 },
  p.Box("ContentTrans", p.Fill()),
})
