local hunt = require "hunt"
return require("level").navmesh("snow", 37, hunt.bearClear)
