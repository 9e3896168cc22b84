-- A pack-hunt scene: the leader, the follower template, the deer templates and their spawner, the camera
-- rig and the controller; in the snow also the bear with its hit boxes and attack points.
local level = require "level"
local animals = require "animals"
local M = {}

M.bearAt = { 0, 0, 12.5 }
-- Keeps the bear's ground free of trees.
M.bearClear = { { M.bearAt[1], M.bearAt[3], 8 } }
-- The first hunt's ground is smaller than the others, so that its deer stay near the pack.
M.forestHalf = 32

local function wolfComponent(extra)
  local fields = { walkSpeed = 6.5, runSpeed = 9.5, disWithHeader = 2.5, followNeedRunDistance = 1.5, attackDis = 1.8 }
  for k, v in pairs(extra or {}) do fields[k] = v end
  return CWolf(fields)
end

-- A ring of points round the bear from which the followers bite.
local function attackPoints(centre, radius, count)
  local points = { name = "AttackPoints" }
  for k = 0, count - 1 do
    local a = k / count * 2 * math.pi
    points[#points + 1] = Object { name = "Point" .. k,
      position = { centre[1] + math.sin(a) * radius, 0, centre[3] + math.cos(a) * radius } }
  end
  return Object(points)
end

local function bear()
  local box = function(name, atk, position, size)
    return Object { name = name, active = false, position = position,
      BoxCollider { isTrigger = true, size = size },
      AttackTri { tagStr = "Player", atk = atk },
    }
  end
  return animals.bear {
    position = M.bearAt, rotation = { 0, 180, 0 },
    component = CBear { header = "Wolf", atkTris = { "Bear/Swipe", "Bear/Slam", "Bear/Lunge" } },
    children = {
      box("Swipe", 12, { 0, 0.8, 1.6 }, { 3.6, 1.6, 2.4 }),  -- Attack 1: the front.
      box("Slam", 8, { 0, 0.8, 0 }, { 5, 1.6, 5 }),         -- Attack 2: all round (in the bear's scale).
      box("Lunge", 15, { 0, 0.8, 2.2 }, { 2.2, 1.6, 3.6 }),  -- Attack 3: far ahead.
    },
  }
end

function M.scene(o)
  local keep = o.bear and M.bearClear or nil
  local world = level.world(o.kind, o.seed, keep, nil, o.half)
  local p = level.palettes[o.kind]
  local objects = {
    world,
    Object { name = "Navigation", NavMeshSurface { navMeshData = o.navmesh } },
    -- Turned a little, so that the pack shows its side at the start.
    animals.wolf { name = "Wolf", leader = true, position = { 0, 0, 0 }, rotation = { 0, 35, 0 }, component = wolfComponent() },
    Object { name = "Templates",
      animals.wolf { name = "Wolf2", active = false, rotation = { 0, 35, 0 }, component = wolfComponent(), fur = o.fur },
      animals.deer { name = "Stag", stag = true, component = CMonster { runSpeed = o.deerSpeed or 5.5 } },
      animals.deer { name = "Doe", coat = "#c58a52", component = CMonster { runSpeed = o.deerSpeed or 5.5 } },
    },
    Object { name = "Pack" },
    Object { name = "Herd" },
    Object { name = "Spawner", MonsterSpawn { count = o.deer, size = o.size or 36, space = o.space or 6, y = 0,
      parent = "Herd", monsters = { "Templates/Stag", "Templates/Doe" } } },
    level.camera(p, "Wolf"),
  }
  local controller = { camFollow = "CamRig", wolf = "Wolf", wolf2 = "Templates/Wolf2",
    speed = o.speed or 7.5, rotateSpeed = 40 }
  if o.bear then
    objects[#objects + 1] = bear()
    objects[#objects + 1] = attackPoints(M.bearAt, 3.6, 12)
    controller.bear = "Bear"
    controller.points = "AttackPoints"
  end
  objects[#objects + 1] = Object { name = "Controller", CBattleCtrl(controller) }
  return Scene(objects)
end

return M
