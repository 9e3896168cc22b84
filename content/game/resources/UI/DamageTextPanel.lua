-- The holder of the floating damage numbers.
local p = require "panels"

return p.Panel(DamageTextPanel {}, { p.Box("ContentTrans", p.Fill()) })
