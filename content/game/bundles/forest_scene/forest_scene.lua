-- The first hunt: a pine forest in spring, with deer scattered over the clearings.
local hunt = require "hunt"
return hunt.scene { kind = "forest", seed = 11, navmesh = "forest_ground", deer = 18, size = 30, space = 5,
  half = hunt.forestHalf }
