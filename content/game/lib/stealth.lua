-- Where the stealth hunt's bushes stand; the scene and its navigation mesh keep trees away from them.
local M = {}
M.bushes = { { -6, 9 }, { 7, 12 }, { -13, -4 }, { 14, -6 }, { 2, 20 }, { -20, 14 }, { 20, 18 }, { -4, -16 },
  { 12, -20 }, { -24, -18 }, { 26, 2 }, { -28, 4 } }
M.seed = 11
M.keepClear = {}
for _, at in ipairs(M.bushes) do M.keepClear[#M.keepClear + 1] = { at[1], at[2], 4 } end
return M
