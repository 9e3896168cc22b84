return require("level").navmesh("desert", 23)
