-- One piece of meat flying to the food counter.
local p = require "panels"

return p.Box("MeatIcon", p.Place({ 48, 48 }), {
  Image { color = "#d24b3e", raycastTarget = false },
  p.Box("Bone", p.Place({ 36, 12 }, { 14, 14 }), { Image { color = "#fdf6e3", raycastTarget = false } }),
})
