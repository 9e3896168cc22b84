-- One piece of meat flying to the food counter.
local p = require "panels"

return p.Icon("MeatIcon", p.Place({ 56, 56 }), "icon_meat")
