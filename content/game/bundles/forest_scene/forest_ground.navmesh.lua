return require("level").navmesh("forest", 11, nil, nil, require("hunt").forestHalf)
