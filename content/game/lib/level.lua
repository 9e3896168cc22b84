-- The hunting grounds: one function lays out a level's ground, decoration and edge from its palette
-- and seed, so that the scene and its navigation mesh, packed from two files, agree on every obstacle.
local lp = require "lowpoly"
local animals = require "animals"
local M = {}

-- The walkable square, |x|, |z| < half, unless a level gives its own. The wall of the edge stands 4
-- further out.
M.half = 40

M.palettes = {
  forest = {
    sky = "#a9d8e8", fog = "#bfe0dc", ambient = "#6f7c86", light = 0.85, sun = "#fff3dc",
    ground = { "#6f9a45", "#86ac52", "#79a34b", "#6a9443" }, skirt = "#4e7436",
    trunk = "#6d4b2f", leaves = { "#2e6b3d", "#3a8048", "#2a5e37" }, rock = { "#8f9394", "#7c8082" },
    bush = { "#3d8c44", "#4a9c4d" }, flower = { "#f4e46a", "#f29cc0", "#ffffff" },
  },
  desert = {
    sky = "#f6dfb0", fog = "#f2d3a0", ambient = "#9a8a7c", sun = "#fff0d0", light = 0.85,
    ground = { "#d9ac62", "#e6c07c", "#dcb36b", "#d2a45c" }, skirt = "#b98a48",
    cactus = { "#5f9c4b", "#4f8a3f" }, rock = { "#c4723f", "#b0633a", "#d38a52" }, bush = { "#9a8a4a", "#867a40" },
    flower = { "#f06a6a", "#ffd35c" },
  },
  snow = {
    sky = "#b9d2e8", fog = "#cddceb", ambient = "#6a7890", sun = "#e8eef8", light = 0.72,
    ground = { "#d3dfea", "#e3ebf3", "#cad8e6", "#dce6ef" }, skirt = "#b8c8d9",
    trunk = "#5a4230", leaves = { "#2b5848", "#336454" }, snowcap = "#f6f9fc", rock = { "#a8c3d6", "#93b0c6" },
    bush = { "#e8f0f6" }, flower = { "#ffffff" },
  },
}

local function pick(list) return list[math.random(1, #list)] end

-- Obstacles: { kind, x, z, r } for trees, cacti and rocks inside the square, and the edge wall.
function M.layout(kind, seed, keepClear, half)
  math.randomseed(seed)
  half = half or M.half
  local edgeAt, spread = half + 4, half - 4  -- The wall; how far out the obstacles inside may stand.
  local inside, edge, small = {}, {}, {}
  local function clear(x, z)
    if x * x + z * z < 36 then return false end
    for _, spot in ipairs(keepClear or {}) do
      if (x - spot[1]) ^ 2 + (z - spot[2]) ^ 2 < spot[3] ^ 2 then return false end
    end
    for _, other in ipairs(inside) do
      if (x - other.x) ^ 2 + (z - other.z) ^ 2 < (other.r + 2.5) ^ 2 then return false end
    end
    return true
  end
  -- A few landmarks in the first view, so that the hunt starts among trees, cacti or rocks.
  for _, at in ipairs({ { 7, 11 }, { -8, 15 }, { 12, 21 }, { -13, 5 }, { 3, 26 } }) do
    if clear(at[1], at[2]) then
      inside[#inside + 1] = { kind = kind == "desert" and "cactus" or "tree", x = at[1], z = at[2],
        r = kind == "desert" and 0.5 or 0.6, s = 1.1 }
    end
  end
  -- As many as stand on a square of 72 by 72, thinned out on a smaller one.
  local count = math.floor((kind == "desert" and 28 or (kind == "forest" and 44 or 34)) * (spread / 36) ^ 2 + 0.5)
  local tries = 0
  while #inside < count and tries < 2000 do
    tries = tries + 1
    local x, z = math.random() * 2 * spread - spread, math.random() * 2 * spread - spread
    if clear(x, z) then
      local isRock = math.random() < (kind == "desert" and 0.45 or 0.3)
      inside[#inside + 1] = { kind = isRock and "rock" or (kind == "desert" and "cactus" or "tree"), x = x, z = z,
        r = isRock and (0.8 + math.random() * 1.2) or (kind == "desert" and 0.5 or 0.6), s = 0.8 + math.random() * 0.6 }
    end
  end
  for i = 0, 95 do  -- The wall round the square, two ranks deep.
    local t = i / 96
    local side = math.floor(t * 4)
    local u = (t * 4 - side) * 2 - 1
    for rank = 0, 1 do
      local along = u * edgeAt + (math.random() - 0.5) * 2
      local out = edgeAt + rank * 3.5 + (math.random() - 0.5) * 2
      local x, z = ({ { along, out }, { out, -along }, { -along, -out }, { -out, along } })[side + 1][1],
        ({ { along, out }, { out, -along }, { -along, -out }, { -out, along } })[side + 1][2]
      edge[#edge + 1] = { x = x, z = z, s = 1.3 + math.random() * 0.8, rock = math.random() < 0.3 }
    end
  end
  for i = 1, 220 do  -- Grass tufts, stones and flowers: no obstacles.
    small[#small + 1] = { x = (math.random() * 2 - 1) * half, z = (math.random() * 2 - 1) * half, s = 0.5 + math.random() * 0.6,
      k = math.random(1, 3) }
  end
  return { inside = inside, edge = edge, small = small }
end

-- The navigation mesh: the square, with a hole for every obstacle inside it.
function M.navmesh(kind, seed, keepClear, extra, half)
  local layout = M.layout(kind, seed, keepClear, half)
  half = half or M.half
  local boxes = { { center = { 0, -0.1, 0 }, size = { 2 * half, 0.2, 2 * half } } }
  for _, o in ipairs(layout.inside) do
    local size = o.kind == "rock" and o.r * 1.6 or 1.0
    boxes[#boxes + 1] = { center = { o.x, 1.5, o.z }, size = { size, 3, size } }
  end
  for _, box in ipairs(extra or {}) do boxes[#boxes + 1] = box end
  return NavMeshSource {
    agentRadius = 0.4, agentHeight = 1.5, agentClimb = 0.3, agentSlope = 40, cellSize = 0.3, cellHeight = 0.1,
    boxes = boxes,
  }
end

local function tree(b, p, x, z, s, snowy)
  lp.frustum(b, { at = { x, 0, z }, w = 0.35 * s, d = 0.35 * s, h = 1.2 * s, tw = 0.25 * s, td = 0.25 * s, color = p.trunk })
  local tiers = { { 0.9, 1.5, 1.5 }, { 1.9, 1.15, 1.3 }, { 2.8, 0.8, 1.1 } }
  local turn = math.random() * math.pi
  for i, tier in ipairs(tiers) do
    local color = pick(p.leaves)
    lp.lathe(b, { at = { x, tier[1] * s, z }, sides = 7, turn = turn + i, rings = { { 0, tier[2] * s }, { tier[3] * s, 0 } },
      color = color, bottom = lp.mix(color, "#000000", 0.25) })
    if snowy then
      lp.lathe(b, { at = { x, (tier[1] + tier[3] * 0.55) * s, z }, sides = 7, turn = turn + i,
        rings = { { 0, tier[2] * s * 0.5 }, { tier[3] * s * 0.45 + 0.02, 0 } }, color = p.snowcap })
    end
  end
end

local function cactus(b, p, x, z, s)
  local color = pick(p.cactus)
  lp.lathe(b, { at = { x, 0, z }, sides = 6, rings = { { 0, 0.32 * s }, { 2.4 * s, 0.3 * s }, { 2.7 * s, 0.12 * s } }, color = color })
  for _, side in ipairs({ -1, 1 }) do
    if math.random() < 0.75 then
      local h = (0.9 + math.random() * 0.7) * s
      lp.frustum(b, { at = { x + side * 0.25 * s, h, z }, w = 0.6 * s, d = 0.3 * s, h = 0.26 * s, color = color })
      lp.frustum(b, { at = { x + side * 0.55 * s, h + 0.1 * s, z }, w = 0.26 * s, d = 0.26 * s, h = 0.9 * s,
        tw = 0.2 * s, td = 0.2 * s, color = color })
    end
  end
  lp.frustum(b, { at = { x, 2.62 * s, z }, w = 0.16 * s, d = 0.16 * s, h = 0.12 * s, color = "#f26b7a" })
end

local function mesa(b, p, x, z, s)
  local color = pick(p.rock)
  lp.lathe(b, { at = { x, 0, z }, sides = 6, turn = math.random() * 3,
    rings = { { 0, 3.2 * s }, { 2.5 * s, 2.7 * s }, { 3.2 * s, 2.4 * s } }, colors = { color, lp.mix(color, "#ffffff", 0.15) },
    top = lp.mix(color, "#f0c070", 0.4) })
end

-- The scenery that can stand between the camera and the wolf: the camera rig's ClearSight keeps a way
-- through it to the wolf.
M.scenery = "Materials/Scenery"

local function static(name, b, shadows, material)
  return Object {
    name = name,
    MeshFilter { mesh = b.mesh() },
    MeshRenderer { sharedMaterial = material or "Materials/Flat", castShadows = shadows ~= false, receiveShadows = true },
  }
end

-- The ground, its decoration and the edge, as a few large static meshes. `seen(x, z)`, where given, says
-- which places a fixed camera can show: what stands elsewhere is left out of the meshes, drawn into a
-- builder that is thrown away, so that everything kept looks as it would in the whole world.
function M.world(kind, seed, keepClear, seen, half)
  local p = M.palettes[kind]
  local layout = M.layout(kind, seed, keepClear, half)
  math.randomseed(seed + 7)
  local function at(b, x, z)
    if not seen or seen(x, z) then return b end
    return lp.builder()
  end
  local ground = lp.builder()
  local cell = 2.5
  for i = -18, 17 do
    for j = -18, 17 do
      local x, z = i * cell, j * cell
      -- Broad patches of two tones, and a little grain per facet.
      local t = 0.5 + 0.5 * math.sin(x * 0.11 + z * 0.05) * math.cos(z * 0.09 - x * 0.04)
      local base = lp.mix(p.ground[1], p.ground[2], t)
      local b = at(ground, x, z + cell)
      b.tri({ x, 0, z }, { x, 0, z + cell }, { x + cell, 0, z + cell }, lp.mix(base, pick(p.ground), 0.25), { x, -1, z })
      b.tri({ x, 0, z }, { x + cell, 0, z + cell }, { x + cell, 0, z }, lp.mix(base, pick(p.ground), 0.25), { x, -1, z })
    end
  end
  -- A darker band outside the wall, so the edge reads as the end of the hunting ground.
  local far = 90
  ground.quad({ -far, -0.02, -far }, { -far, -0.02, far }, { far, -0.02, far }, { far, -0.02, -far }, p.skirt, { 0, -1, 0 })

  local decor, rocks, small = lp.builder(), lp.builder(), lp.builder()
  for _, o in ipairs(layout.inside) do
    if o.kind == "rock" then
      lp.rock(at(rocks, o.x, o.z), { at = { o.x, 0, o.z }, r = o.r, color = pick(p.rock), sides = 6 })
    elseif o.kind == "cactus" then
      cactus(at(decor, o.x, o.z), p, o.x, o.z, o.s)
    else
      tree(at(decor, o.x, o.z), p, o.x, o.z, o.s * 1.2, kind == "snow")
    end
  end
  for _, o in ipairs(layout.edge) do
    local rocks, decor = at(rocks, o.x, o.z), at(decor, o.x, o.z)
    if kind == "desert" then
      if o.rock then mesa(rocks, p, o.x, o.z, o.s * 0.8) else lp.rock(rocks, { at = { o.x, 0, o.z }, r = 2 * o.s, color = pick(p.rock), height = 1.4 }) end
    elseif o.rock then
      lp.rock(rocks, { at = { o.x, 0, o.z }, r = 1.6 * o.s, color = pick(p.rock), height = 1.3 })
    else
      tree(decor, p, o.x, o.z, o.s * 1.5, kind == "snow")
    end
  end
  for _, o in ipairs(layout.small) do
    local small = at(small, o.x, o.z)
    if o.k == 1 then
      lp.frustum(small, { at = { o.x, 0, o.z }, w = 0.3 * o.s, d = 0.3 * o.s, h = 0.35 * o.s, tw = 0.02, td = 0.02,
        color = lp.mix(p.ground[1], "#2c4a20", kind == "forest" and 0.35 or 0.15) })
    elseif o.k == 2 then
      lp.rock(small, { at = { o.x, 0, o.z }, r = 0.25 * o.s, color = pick(p.rock), sides = 4 })
    else
      lp.frustum(small, { at = { o.x, 0, o.z }, w = 0.14, d = 0.14, h = 0.14, color = pick(p.flower) })
    end
  end
  return {
    Object { name = "Look", LevelLook { ambientLight = p.ambient, fog = true, fogColor = p.fog, fogStartDistance = 36,
      fogEndDistance = 85 } },
    Object { name = "Sun", rotation = { 55, -35, 0 }, Light { color = p.sun, intensity = p.light or 0.9, shadowStrength = 0.45 } },
    static("Ground", ground, false),
    static("Decor", decor, true, M.scenery),
    static("Rocks", rocks, true, M.scenery),
    static("Details", small, false),
  }, layout
end

-- The camera rig over the leader: high and behind, looking down the way the stick's "up" points. High
-- enough that a portrait screen shows 7 to 9 units either side of the leader and 33 ahead: a deer that
-- flees 20 units stays in sight for most of its flight.
function M.camera(p, target, extra)
  return Object {
    name = "CamRig",
    CCamFollow { target = target, trans = "CamRig/Pivot" },
    ClearSight { target = target, material = M.scenery },
    Object { name = "Pivot",
      Object { name = "Main Camera", tag = "MainCamera", position = { 0, 24, -14 }, rotation = { 58, 0, 0 },
        Camera { fieldOfView = 62, backgroundColor = p.sky, nearClipPlane = 1, farClipPlane = 120 } },
    },
    extra,
  }
end

M.animals = animals
return M
