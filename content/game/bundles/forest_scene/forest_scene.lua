-- The first hunt: a pine forest in spring, with deer scattered over the clearings.
return require("hunt").scene { kind = "forest", seed = 11, navmesh = "forest_ground", deer = 18, size = 30, space = 5 }
