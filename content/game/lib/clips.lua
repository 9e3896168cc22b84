-- Helpers for animation clips: periodic swings and keyed poses of the parts below "Model".
local M = {}

-- A sine swing of `amp` round `base`, `period` seconds long, shifted by `phase` (a fraction of a turn).
function M.swing(path, property, period, amp, phase, base)
  local keys = {}
  local steps = 8
  for k = 0, steps do
    local t = period * k / steps
    keys[#keys + 1] = { t, (base or 0) + amp * math.sin(2 * math.pi * (k / steps + (phase or 0))) }
  end
  return { path = path, property = property, smooth = true, curve = { keys = keys } }
end

-- Keys given as { time, value } pairs.
function M.keys(path, property, keys, smooth)
  return { path = path, property = property, smooth = smooth ~= false, curve = { keys = keys } }
end

-- The four legs swinging, each at its phase of the stride, in the order FL, FR, BL, BR.
local function legs(period, amp, prefix, phases)
  prefix = prefix or "Body/"
  local out = {}
  for k, leg in ipairs({ "LegFL", "LegFR", "LegBL", "LegBR" }) do
    out[k] = M.swing(prefix .. leg, "rotation.x", period, amp, phases[k])
  end
  return out
end

-- The four legs in a trot: diagonal pairs together.
function M.trot(period, amp, prefix) return legs(period, amp, prefix, { 0, 0.5, 0.5, 0 }) end

-- The four legs in a gallop: front pair and back pair, half a turn apart.
function M.gallop(period, amp, prefix) return legs(period, amp, prefix, { 0, 0.08, 0.5, 0.58 }) end

-- Joins lists of curve bindings.
function M.join(...)
  local out = {}
  for _, list in ipairs({ ... }) do
    if list.path then
      out[#out + 1] = list
    else
      for _, item in ipairs(list) do out[#out + 1] = item end
    end
  end
  return out
end

return M
