-- The last hunt: the bear's snowfield. Every kill counts towards its target of one, so no deer spawn.
return require("hunt").scene { kind = "snow", seed = 37, navmesh = "snow_ground", deer = 0, bear = true }
