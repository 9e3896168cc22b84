-- The den: a clearing at dusk where the pack rests, one wolf shown for each member, up to fifteen.
local level = require "level"
local pack = require "den_pack"

local p = level.palettes.forest
-- The camera stands at z = -11 and looks ahead: nothing behind it is ever seen, nor its shadow, which
-- falls away from the camera.
local world = level.world("forest", 5, { { 0, 6, 14 } }, function(_, z) return z > -13 end)

-- Three rows of five, the leader in the middle of the first; each new wolf takes the free place nearest
-- the middle, so that a small pack stands together in view.
local wolves = { name = "Pack", StartSceneWolfCtrl {} }
local columns = { 0, -1, 1, -2, 2 }
for i = 0, 14 do
  local row, col = math.floor(i / 5), columns[i % 5 + 1] + 2
  local x = (col - 2) * 1.35 + (row % 2) * 0.65
  local z = 1 + row * 2.2
  wolves[#wolves + 1] = pack.wolf(i, {
    name = i == 0 and "Wolf" or ("Wolf" .. i), active = false,
    position = { x, 0, z }, rotation = { 0, 180 + (col - 2) * 14, 0 },
    component = CStartSceneWolf {},
  })
end

local scene = {
  Object { name = "Main Camera", tag = "MainCamera", position = { 0, 6.5, -11 }, rotation = { 20, 0, 0 },
    Camera { fieldOfView = 50, backgroundColor = p.sky, nearClipPlane = 0.5, farClipPlane = 120 } },
  Object(wolves),
}
for _, object in ipairs(world) do scene[#scene + 1] = object end
return Scene(scene)
