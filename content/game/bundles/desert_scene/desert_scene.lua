-- The second hunt: red rock and cacti under a hot sky; more deer, and quicker ones.
return require("hunt").scene { kind = "desert", seed = 23, navmesh = "desert_ground", deer = 24, deerSpeed = 6 }
