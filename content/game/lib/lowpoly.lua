-- Flat-shaded low-poly meshes as content tables: every triangle gets vertices of its own, a face normal
-- and one colour, so that the facets read under the sun.
local M = {}

local function sub(a, b) return { a[1] - b[1], a[2] - b[2], a[3] - b[3] } end
local function cross(a, b)
  return { a[2] * b[3] - a[3] * b[2], a[3] * b[1] - a[1] * b[3], a[1] * b[2] - a[2] * b[1] }
end
local function dot(a, b) return a[1] * b[1] + a[2] * b[2] + a[3] * b[3] end
local function normalise(a)
  local length = math.sqrt(dot(a, a))
  if length == 0 then return { 0, 1, 0 } end
  return { a[1] / length, a[2] / length, a[3] / length }
end

-- Collects triangles; `centre` (optional) is inside a convex part, so that every face turns outward.
function M.builder()
  local b = { vertices = {}, normals = {}, colors = {}, triangles = {} }
  function b.tri(p1, p2, p3, color, centre)
    local n = cross(sub(p2, p1), sub(p3, p1))  -- Clockwise seen from the front.
    if centre then
      local mid = { (p1[1] + p2[1] + p3[1]) / 3, (p1[2] + p2[2] + p3[2]) / 3, (p1[3] + p2[3] + p3[3]) / 3 }
      if dot(n, sub(mid, centre)) < 0 then
        p2, p3 = p3, p2
        n = { -n[1], -n[2], -n[3] }
      end
    end
    n = normalise(n)
    for _, p in ipairs({ p1, p2, p3 }) do
      local index = #b.vertices
      b.vertices[index + 1] = { p[1], p[2], p[3] }
      b.normals[index + 1] = n
      b.colors[index + 1] = color
      b.triangles[#b.triangles + 1] = index
    end
  end
  function b.quad(p1, p2, p3, p4, color, centre)
    b.tri(p1, p2, p3, color, centre)
    b.tri(p1, p3, p4, color, centre)
  end
  function b.mesh()
    return Mesh { vertices = b.vertices, normals = b.normals, colors = b.colors, triangles = b.triangles }
  end
  return b
end

-- A box tapering from a bottom of `w` x `d` to a top of `tw` x `td`, `h` high, its bottom centre at
-- `at`; `top` may shift the top face. `colors` gives { sides, top, bottom } or one colour.
function M.frustum(b, o)
  local at = o.at or { 0, 0, 0 }
  local w, d, h = o.w / 2, o.d / 2, o.h
  local tw, td = (o.tw or o.w) / 2, (o.td or o.d) / 2
  local shift = o.shift or { 0, 0 }
  local side, top, bottom = o.color, o.top or o.color, o.bottom or o.color
  local x, y, z = at[1], at[2], at[3]
  local B = { { x - w, y, z - d }, { x + w, y, z - d }, { x + w, y, z + d }, { x - w, y, z + d } }
  local T = {
    { x - tw + shift[1], y + h, z - td + shift[2] }, { x + tw + shift[1], y + h, z - td + shift[2] },
    { x + tw + shift[1], y + h, z + td + shift[2] }, { x - tw + shift[1], y + h, z + td + shift[2] },
  }
  local centre = { x + shift[1] / 2, y + h / 2, z + shift[2] / 2 }
  for i = 1, 4 do
    local j = i % 4 + 1
    b.quad(B[i], B[j], T[j], T[i], o.sideColors and o.sideColors[i] or side, centre)
  end
  b.quad(T[1], T[2], T[3], T[4], top, centre)
  b.quad(B[1], B[2], B[3], B[4], bottom, centre)
end

-- A ring-based solid: `rings` are { y, radius } from bottom to top, `sides` around, colours by band.
function M.lathe(b, o)
  local at = o.at or { 0, 0, 0 }
  local sides = o.sides or 6
  local turn = o.turn or 0
  local rings = o.rings
  local base = o.color or o.colors[1]
  local function point(ring, k)
    local angle = (k / sides) * 2 * math.pi + turn
    local r = ring[2]
    return { at[1] + math.cos(angle) * r * (o.sx or 1), at[2] + ring[1], at[3] + math.sin(angle) * r * (o.sz or 1) }
  end
  for i = 1, #rings - 1 do
    local low, high = rings[i], rings[i + 1]
    local color = o.colors and o.colors[i] or base
    local centre = { at[1], at[2] + (low[1] + high[1]) / 2, at[3] }
    for k = 0, sides - 1 do
      local a, c = point(low, k), point(low, k + 1)
      local d, e = point(high, k), point(high, k + 1)
      if high[2] == 0 then
        b.tri(a, c, d, color, centre)
      elseif low[2] == 0 then
        b.tri(a, e, d, color, centre)
      else
        b.quad(a, c, e, d, color, centre)
      end
    end
  end
  local first, last = rings[1], rings[#rings]
  if first[2] > 0 then
    for k = 0, sides - 1 do
      b.tri({ at[1], at[2] + first[1], at[3] }, point(first, k), point(first, k + 1), o.bottom or base,
        { at[1], at[2] + first[1] + 1, at[3] })
    end
  end
  if last[2] > 0 then
    for k = 0, sides - 1 do
      b.tri({ at[1], at[2] + last[1], at[3] }, point(last, k), point(last, k + 1), o.top or base,
        { at[1], at[2] + last[1] - 1, at[3] })
    end
  end
end

-- A lumpy rock: an octahedron-like hull with jittered corners.
function M.rock(b, o)
  local at, r, color = o.at or { 0, 0, 0 }, o.r or 1, o.color
  local sides = o.sides or 5
  local ring = {}
  for k = 0, sides - 1 do
    local angle = k / sides * 2 * math.pi + math.random() * 0.5
    local rr = r * (0.75 + math.random() * 0.5)
    ring[#ring + 1] = { at[1] + math.cos(angle) * rr, at[2] + r * (0.25 + math.random() * 0.3), at[3] + math.sin(angle) * rr }
  end
  local top = { at[1] + (math.random() - 0.5) * r * 0.4, at[2] + r * (o.height or 1.1), at[3] + (math.random() - 0.5) * r * 0.4 }
  local base = { at[1], at[2] - r * 0.1, at[3] }
  local centre = { at[1], at[2] + r * 0.4, at[3] }
  for k = 1, sides do
    local j = k % sides + 1
    b.tri(ring[k], ring[j], top, o.top or color, centre)
    b.tri(ring[k], ring[j], base, color, centre)
  end
end

-- Mixes two "#rrggbb" colours; t = 0 gives the first.
function M.mix(a, c, t)
  local function channel(s, i) return tonumber(s:sub(i, i + 1), 16) end
  local out = "#"
  for i = 2, 6, 2 do
    out = out .. string.format("%02x", math.floor(channel(a, i) * (1 - t) + channel(c, i) * t + 0.5))
  end
  return out
end

return M
