-- The animals as object trees: a body with a head, a tail and four legs hung from their joints, so
-- that the clips in resources/Anim can swing them. Paths in the clips start below "Model".
local lp = require "lowpoly"
local M = {}

local FLAT = "Materials/Flat"

-- `share`, where given, keeps the mesh apart as the asset `share.prefix .. name`, so that many animals of
-- one look draw from one copy; with `share.into` the meshes are collected there instead, to be packed as
-- those assets.
local function part(name, position, build, children, share)
  local mesh
  if share then
    mesh = share.prefix .. name
  end
  if not share or share.into then
    local b = lp.builder()
    build(b)
    if share then share.into[mesh] = b.mesh() else mesh = b.mesh() end
  end
  local object = Object {
    name = name, position = position,
    MeshFilter { mesh = mesh },
    MeshRenderer { sharedMaterial = FLAT },
  }
  for _, child in ipairs(children or {}) do object[#object + 1] = child end
  return object
end

local function leg(name, at, length, width, color, hoof, share)
  return part(name, at, function(b)
    lp.frustum(b, { at = { 0, -length, 0 }, w = width * 0.7, d = width * 0.7, h = length * 0.55, tw = width * 0.8,
      td = width * 0.85, color = color })
    lp.frustum(b, { at = { 0, -length * 0.45, 0 }, w = width * 0.8, d = width * 0.85, h = length * 0.45 + 0.02,
      tw = width, td = width * 1.2, color = color })
    lp.frustum(b, { at = { 0, -length - 0.02, 0.02 }, w = width * 0.8, d = width, h = 0.08, tw = width * 0.7,
      td = width * 0.8, color = hoof or color })
  end, nil, share)
end

-- The wolf. The leader is black with a red collar and stands taller than the grey pack. `meshes`, where
-- given, is how its parts share their meshes (see `part`).
function M.wolf(o)
  local fur = o.leader and "#3b3836" or (o.fur or "#9a9ea6")
  local back = o.leader and "#252322" or lp.mix(fur, "#4a4d54", 0.45)
  local belly = o.leader and "#6d655c" or lp.mix(fur, "#f1ece2", 0.6)
  local dark = "#2b2b30"
  local length, legLength = 1.1, 0.5
  local body = part("Body", { 0, 0.72, 0 }, function(b)
    lp.frustum(b, { at = { 0, -0.22, -0.55 }, w = 0.42, d = 1.1, h = 0.46, tw = 0.36, td = 0.95, shift = { 0, 0.04 },
      color = fur, top = back, bottom = belly })
    -- Shoulders and a ruff, higher than the hips: the wolf's line.
    lp.frustum(b, { at = { 0, -0.26, 0.25 }, w = 0.5, d = 0.42, h = 0.6, tw = 0.4, td = 0.3, shift = { 0, 0.06 },
      color = fur, top = back, bottom = belly })
    if o.leader then
      lp.lathe(b, { at = { 0, 0.06, 0.44 }, sides = 8, rings = { { 0, 0.27 }, { 0.12, 0.29 } }, color = "#d8332f",
        sz = 0.8 })
    end
  end, {
    part("Head", { 0, 0.26, 0.52 }, function(b)
      lp.frustum(b, { at = { 0, -0.12, -0.1 }, w = 0.34, d = 0.3, h = 0.3, tw = 0.28, td = 0.24, color = fur, top = back })
      lp.frustum(b, { at = { 0, -0.12, 0.16 }, w = 0.2, d = 0.3, h = 0.16, tw = 0.14, td = 0.28, shift = { 0, 0.02 },
        color = belly, top = fur })
      lp.frustum(b, { at = { 0, -0.01, 0.33 }, w = 0.09, d = 0.06, h = 0.06, color = dark })
      for _, x in ipairs({ -0.1, 0.1 }) do
        lp.frustum(b, { at = { x, 0.16, -0.12 }, w = 0.1, d = 0.06, h = 0.18, tw = 0.01, td = 0.01, color = back })
        lp.frustum(b, { at = { x * 0.9, 0.04, 0.04 }, w = 0.05, d = 0.02, h = 0.04, color = "#f2c14e" })
      end
    end, nil, o.meshes),
    part("Tail", { 0, 0.12, -0.58 }, function(b)
      lp.frustum(b, { at = { 0, 0, 0 }, w = 0.14, d = 0.14, h = 0.55, tw = 0.06, td = 0.06, shift = { 0, -0.12 },
        color = fur, top = belly })
    end, nil, o.meshes),
    leg("LegFL", { -0.15, -0.1, 0.36 }, legLength, 0.13, fur, dark, o.meshes),
    leg("LegFR", { 0.15, -0.1, 0.36 }, legLength, 0.13, fur, dark, o.meshes),
    leg("LegBL", { -0.15, -0.08, -0.38 }, legLength, 0.14, fur, dark, o.meshes),
    leg("LegBR", { 0.15, -0.08, -0.38 }, legLength, 0.14, fur, dark, o.meshes),
  }, o.meshes)
  local tail
  for _, child in ipairs(body) do
    if type(child) == "table" and child.name == "Tail" then tail = child end
  end
  tail.rotation = { -120, 0, 0 }
  return Object {
    name = o.name, tag = "Player", active = o.active, position = o.position, rotation = o.rotation,
    scale = o.leader and 1.6 or 1.3,
    o.component,
    NavMeshAgent { speed = 8, acceleration = 40, angularSpeed = 720, radius = 0.35, height = 1, stoppingDistance = 0.2 },
    BoxCollider { size = { 0.6, 1, 1.3 }, center = { 0, 0.55, 0 } },
    Object { name = "Model", Animator { controller = "Anim/wolf" }, body },
  }
end

-- A deer; a stag carries antlers. `marker` adds the last child: the cone of its gaze on the ground.
function M.deer(o)
  local coat = o.coat or "#b9773f"
  local back = lp.mix(coat, "#5a3518", 0.35)
  local belly = "#f3e6cf"
  local hoof = "#2e2420"
  local headParts = function(b)
    lp.frustum(b, { at = { 0, -0.1, -0.08 }, w = 0.22, d = 0.24, h = 0.22, tw = 0.18, td = 0.2, color = coat, top = back })
    lp.frustum(b, { at = { 0, -0.1, 0.12 }, w = 0.14, d = 0.22, h = 0.13, tw = 0.1, td = 0.2, color = coat, top = coat })
    lp.frustum(b, { at = { 0, -0.04, 0.23 }, w = 0.07, d = 0.04, h = 0.05, color = hoof })
    for _, x in ipairs({ -1, 1 }) do
      lp.frustum(b, { at = { x * 0.13, 0.06, -0.1 }, w = 0.12, d = 0.04, h = 0.05, tw = 0.2, td = 0.03,
        shift = { x * 0.06, 0 }, color = back })
      lp.frustum(b, { at = { x * 0.075, 0.0, 0.02 }, w = 0.04, d = 0.02, h = 0.04, color = "#1a1410" })
      if o.stag then
        lp.frustum(b, { at = { x * 0.06, 0.1, -0.1 }, w = 0.04, d = 0.04, h = 0.34, tw = 0.03, td = 0.03,
          shift = { x * 0.12, -0.04 }, color = "#eadbb8" })
        lp.frustum(b, { at = { x * 0.13, 0.3, -0.13 }, w = 0.03, d = 0.03, h = 0.2, tw = 0.02, td = 0.02,
          shift = { x * 0.06, 0.08 }, color = "#eadbb8" })
      end
    end
  end
  local body = part("Body", { 0, 0.98, 0 }, function(b)
    lp.frustum(b, { at = { 0, -0.2, -0.5 }, w = 0.42, d = 1.05, h = 0.42, tw = 0.36, td = 0.96, color = coat,
      top = back, bottom = belly })
    lp.frustum(b, { at = { 0, 0.1, 0.38 }, w = 0.22, d = 0.26, h = 0.52, tw = 0.15, td = 0.18, shift = { 0, 0.16 },
      color = coat, top = coat })
  end, {
    part("Head", { 0, 0.68, 0.56 }, headParts),
    part("Tail", { 0, 0.14, -0.52 }, function(b)
      lp.frustum(b, { at = { 0, 0, 0 }, w = 0.12, d = 0.08, h = 0.2, tw = 0.08, td = 0.05, color = belly })
    end),
    leg("LegFL", { -0.13, -0.14, 0.4 }, 0.8, 0.09, coat, hoof),
    leg("LegFR", { 0.13, -0.14, 0.4 }, 0.8, 0.09, coat, hoof),
    leg("LegBL", { -0.13, -0.12, -0.42 }, 0.8, 0.11, coat, hoof),
    leg("LegBR", { 0.13, -0.12, -0.42 }, 0.8, 0.11, coat, hoof),
  })
  for _, child in ipairs(body) do
    if type(child) == "table" and child.name == "Tail" then child.rotation = { -150, 0, 0 } end
  end
  local object = Object {
    name = o.name, active = false,
    o.component,
    NavMeshAgent { speed = 5, acceleration = 20, angularSpeed = 540, radius = 0.4, height = 1.5, stoppingDistance = 0.6 },
    Object { name = "Model", Animator { controller = "Anim/deer" }, body },
  }
  if o.marker then object[#object + 1] = M.gazeMarker(11, 20) end
  return object
end

-- A fan on the ground, `reach` long and twice `half` degrees wide: where a deer looks.
function M.gazeMarker(reach, half)
  local b = lp.builder()
  local steps = 6
  for k = 0, steps - 1 do
    local a1 = math.rad(-half + 2 * half * k / steps)
    local a2 = math.rad(-half + 2 * half * (k + 1) / steps)
    b.tri({ 0, 0, 0.4 }, { math.sin(a1) * reach, 0, math.cos(a1) * reach }, { math.sin(a2) * reach, 0, math.cos(a2) * reach },
      "#ffffff", { 0, -1, 0 })
  end
  return Object {
    name = "Gaze", position = { 0, 0.06, 0 },
    MeshFilter { mesh = b.mesh() },
    MeshRenderer { sharedMaterial = "Materials/Gaze", castShadows = false, receiveShadows = false },
  }
end

-- The bear: a heavy body with a shoulder hump, a round-eared head and thick legs.
function M.bear(o)
  local fur, back, muzzle, dark = "#6b4630", "#4d3122", "#b48a63", "#231812"
  local body = part("Body", { 0, 1.25, 0 }, function(b)
    lp.frustum(b, { at = { 0, -0.5, -0.95 }, w = 1.3, d = 1.9, h = 1.05, tw = 1.05, td = 1.6, color = fur, top = back })
    lp.frustum(b, { at = { 0, -0.45, 0.55 }, w = 1.2, d = 0.9, h = 1.25, tw = 0.8, td = 0.55, shift = { 0, -0.1 },
      color = fur, top = back })
  end, {
    part("Head", { 0, 0.35, 1.05 }, function(b)
      lp.frustum(b, { at = { 0, -0.3, -0.25 }, w = 0.75, d = 0.65, h = 0.62, tw = 0.6, td = 0.5, color = fur, top = back })
      lp.frustum(b, { at = { 0, -0.3, 0.22 }, w = 0.4, d = 0.42, h = 0.32, tw = 0.3, td = 0.36, color = muzzle })
      lp.frustum(b, { at = { 0, -0.02, 0.4 }, w = 0.16, d = 0.08, h = 0.1, color = dark })
      for _, x in ipairs({ -0.24, 0.24 }) do
        lp.frustum(b, { at = { x, 0.28, -0.3 }, w = 0.2, d = 0.1, h = 0.16, tw = 0.14, td = 0.08, color = back })
        lp.frustum(b, { at = { x * 0.7, 0.08, 0.05 }, w = 0.07, d = 0.03, h = 0.07, color = "#0d0906" })
      end
    end),
    part("Tail", { 0, 0.2, -0.98 }, function(b)
      lp.frustum(b, { at = { 0, 0, 0 }, w = 0.2, d = 0.2, h = 0.14, tw = 0.12, td = 0.12, color = back })
    end),
    leg("LegFL", { -0.42, -0.35, 0.62 }, 0.95, 0.34, fur, dark),
    leg("LegFR", { 0.42, -0.35, 0.62 }, 0.95, 0.34, fur, dark),
    leg("LegBL", { -0.45, -0.35, -0.7 }, 0.95, 0.38, fur, dark),
    leg("LegBR", { 0.45, -0.35, -0.7 }, 0.95, 0.38, fur, dark),
  })
  for _, child in ipairs(body) do
    if type(child) == "table" and child.name == "Tail" then child.rotation = { -110, 0, 0 } end
  end
  return Object {
    name = "Bear", position = o.position, rotation = o.rotation, scale = 1.3,
    o.component,
    NavMeshAgent { speed = 0, radius = 1.2, height = 2.5 },
    Object { name = "Model", Animator { controller = "Anim/bear" }, body },
    o.children,
  }
end

return M
