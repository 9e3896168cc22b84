-- A small clearing drawn by a camera of its own into a texture: the capture component shows it in the
-- UI and writes it out as a picture. Its models are copies made at run time, so they have lost their
-- baked lightmap; the collector gives it back, with a normal and a dark tint.
local size = 12  -- The clearing is size x size units; the lightmap covers it once.

-- A box of flat faces from `low` to `high`, its lightmap coordinates taken from its place in the clearing.
local function Box(low, high, color)
  local vertices, normals, colors, uv2, triangles = {}, {}, {}, {}, {}
  local x0, y0, z0, x1, y1, z1 = low[1], low[2], low[3], high[1], high[2], high[3]
  local faces = {
    { { x0, y1, z0 }, { x0, y1, z1 }, { x1, y1, z1 }, { x1, y1, z0 }, { 0, 1, 0 } },
    { { x0, y0, z0 }, { x0, y1, z0 }, { x1, y1, z0 }, { x1, y0, z0 }, { 0, 0, -1 } },
    { { x1, y0, z1 }, { x1, y1, z1 }, { x0, y1, z1 }, { x0, y0, z1 }, { 0, 0, 1 } },
    { { x0, y0, z1 }, { x0, y1, z1 }, { x0, y1, z0 }, { x0, y0, z0 }, { -1, 0, 0 } },
    { { x1, y0, z0 }, { x1, y1, z0 }, { x1, y1, z1 }, { x1, y0, z1 }, { 1, 0, 0 } },
  }
  for _, face in ipairs(faces) do
    local base = #vertices
    for corner = 1, 4 do
      local p = face[corner]
      vertices[#vertices + 1] = p
      normals[#normals + 1] = face[5]
      colors[#colors + 1] = color
      uv2[#uv2 + 1] = { p[1] / size + 0.5, p[3] / size + 0.5 }
    end
    for _, i in ipairs({ 0, 1, 2, 0, 2, 3 }) do triangles[#triangles + 1] = base + i end
  end
  return Mesh { vertices = vertices, normals = normals, colors = colors, uv2 = uv2, triangles = triangles }
end

local lit = Material { shader = "Lit", colors = { _Color = "#ffffff" } }
local models = {}
local function Model(name, low, high, color)
  models[#models + 1] = Object { name = name, MeshFilter { mesh = Box(low, high, color) },
    MeshRenderer { sharedMaterial = lit } }
  return { render = ref(name, "MeshRenderer"), st = { 1, 1, 0, 0 }, tex = "lightmap" }
end

local data = {
  Model("Ground", { -6, -0.2, -6 }, { 6, 0, 6 }, "#7fa35c"),
  Model("Den", { -1.5, 0, 1 }, { 1.5, 1.6, 3.5 }, "#9c7b5a"),
  Model("Trunk1", { -4.3, 0, -1.3 }, { -3.7, 1.5, -0.7 }, "#6d4c35"),
  Model("Crown1", { -5, 1.5, -2 }, { -3, 3.5, 0 }, "#3f7d44"),
  Model("Trunk2", { 3.7, 0, 0.7 }, { 4.3, 1.8, 1.3 }, "#6d4c35"),
  Model("Crown2", { 3, 1.8, 0 }, { 5, 4.2, 2 }, "#4b8a4c"),
  Model("Rock", { 1, 0, -3.5 }, { 2.4, 0.8, -2.4 }, "#9aa0a6"),
}

return Object {
  position = { 0, -500, 0 },  -- Far below the UI, out of every other camera's way.
  Object { name = "Camera", position = { 0, 7, -11 }, rotation = { 30, 0, 0 },
    Camera { fieldOfView = 45, backgroundColor = { 0.55, 0.7, 0.85, 1 } } },
  LightMapCollect { data = data, NormalColor = { 1, 1, 1, 1 }, DarkColor = { 0.32, 0.36, 0.58, 1 } },
  CameraShot { cameraForRender = "Camera", renderWidth = 512, renderHeight = 512 },
  models,
}
