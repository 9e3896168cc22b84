-- The den's pack: up to fifteen wolves in five looks, the leader and four furs. Each look's meshes are
-- packed once, as assets of the den's bundle, and every wolf of that look draws from them.
local animals = require "animals"
local M = {}

local furs = { "#9a9ea6", "#a8a296", "#8c9097", "#b0aca4" }

local function share(look, into) return { prefix = "den_wolf" .. look .. "_", into = into } end

-- Wolf `i`, counting from 0, the leader first; `o` as for animals.wolf, less its looks.
function M.wolf(i, o)
  o.leader, o.fur = i == 0, furs[i % 4 + 1]
  o.meshes = share(i == 0 and 0 or i % 4 + 1)
  return animals.wolf(o)
end

-- Every look's meshes, by asset name.
function M.meshes()
  local into = {}
  animals.wolf { leader = true, meshes = share(0, into) }
  for look, fur in ipairs(furs) do animals.wolf { fur = fur, meshes = share(look, into) } end
  return into
end

return M
