-- The stealth hunt in the forest: one wolf, watchful deer that show where they look, and bushes to hide
-- in. It is named as the forest is, so that it has the forest's kill target.
local level = require "level"
local animals = require "animals"
local lp = require "lowpoly"

local stealth = require "stealth"

local function bush(k, at)
  local b = lp.builder()
  local p = level.palettes.forest
  math.randomseed(100 + k)
  for i = 1, 4 do
    local a = i / 4 * 2 * math.pi + math.random()
    local x, z = math.cos(a) * 0.9, math.sin(a) * 0.9
    local color = p.bush[(i % #p.bush) + 1]
    lp.lathe(b, { at = { x, 0, z }, sides = 6, turn = math.random(),
      rings = { { 0, 0.7 }, { 0.7, 1.4 }, { 1.8, 1.1 }, { 2.5, 0 } }, color = color })
  end
  return Object { name = "Bush" .. k, position = { at[1], 0, at[2] },
    MeshFilter { mesh = b.mesh() },
    MeshRenderer { sharedMaterial = level.scenery },
    BoxCollider { isTrigger = true, size = { 3.6, 2.5, 3.6 }, center = { 0, 1.25, 0 } },
    HideOnBush { layerTemp = 0 },
  }
end

local world = level.world("forest", stealth.seed, stealth.keepClear)
local objects = {
  world,
  Object { name = "Navigation", NavMeshSurface { navMeshData = "stealth_ground" } },
  -- Turned a little, as the pack's leader is, so that the wolf shows its side at the start.
  animals.wolf { name = "Wolf", leader = true, position = { 0, 0, 0 }, rotation = { 0, 35, 0 },
    component = CWolfSneak { main = "CamRig/Pivot/Main Camera", followCamera = "Wolf/AmbushCamera" } },
  Object { name = "Templates",
    animals.deer { name = "Stag", stag = true, marker = true,
      component = CMonsterSneak { patrolSpeed = 2.2, runSpeed = 7, patrolRange = 14 } },
    animals.deer { name = "Doe", coat = "#c58a52", marker = true,
      component = CMonsterSneak { patrolSpeed = 2.2, runSpeed = 7, patrolRange = 14 } },
  },
  Object { name = "Herd" },
  Object { name = "Spawner", MonsterSpawn { isSneakLevel = true, count = 9, size = 34, space = 6, y = 0,
    parent = "Herd", monsters = { "Templates/Stag", "Templates/Doe" } } },
  level.camera(level.palettes.forest, "Wolf"),
  Object { name = "Controller", CSneakCtrl { camFollow = "CamRig", wolf = "Wolf",
    speed = 6, rotateSpeed = 40 } },
}
for k, at in ipairs(stealth.bushes) do objects[#objects + 1] = bush(k, at) end

-- The ambush camera rides with the wolf, low and to one side, and is shown only during a kill.
local wolf = objects[3]
wolf[#wolf + 1] = Object { name = "AmbushCamera", active = false, tag = "MainCamera", position = { 3.2, 2.2, 3.2 },
  rotation = { 22, 225, 0 },
  Camera { fieldOfView = 50, backgroundColor = level.palettes.forest.sky, nearClipPlane = 0.3, farClipPlane = 90,
    depth = 1 } }
return Scene(objects)
