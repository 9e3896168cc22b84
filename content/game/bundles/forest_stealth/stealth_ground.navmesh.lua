local stealth = require "stealth"
return require("level").navmesh("forest", stealth.seed, stealth.keepClear)
