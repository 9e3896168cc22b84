return require("level").navmesh("forest", 11)
