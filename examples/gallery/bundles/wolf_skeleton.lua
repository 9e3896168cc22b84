-- A wolf puppet: a body, a head that nods or howls, and skins for the head and for a scarf. The parts lie
-- in the four quarters of the picture "wolf_parts" (uv from its bottom-left corner).
local function Curve(keys)
  local out = {}
  for _, key in ipairs(keys) do
    out[#out + 1] = { time = key[1], value = key[2], inTangent = 0, outTangent = 0 }
  end
  return { keys = out }
end

return SkeletonData {
  bones = { { name = "root" }, { name = "body", parent = "root", y = 60 },
            { name = "head", parent = "body", x = 70, y = 45 } },
  slots = { { name = "body", bone = "body", attachment = "body" },
            { name = "scarf", bone = "head", attachment = "scarf" },
            { name = "head", bone = "head", attachment = "head" } },
  skins = {
    { name = "default", attachments = { { slot = "body", name = "body", width = 180, height = 180, uv = { 0, 0.5, 0.5, 1 } } } },
    { name = "grey", attachments = { { slot = "head", name = "head", y = 10, width = 130, height = 130, uv = { 0.5, 0.5, 1, 1 } } } },
    { name = "arctic", attachments = { { slot = "head", name = "head", y = 10, width = 130, height = 130, uv = { 0, 0, 0.5, 0.5 } } } },
    { name = "scarf", attachments = { { slot = "scarf", name = "scarf", y = -40, width = 110, height = 110, uv = { 0.5, 0, 1, 0.5 } } } },
  },
  animations = {
    { name = "idle", timelines = {
      { bone = "head", property = "rotation", curve = Curve({ { 0, 0 }, { 0.8, -8 }, { 1.6, 0 } }) },
      { bone = "body", property = "scaleY", curve = Curve({ { 0, 1 }, { 0.8, 1.04 }, { 1.6, 1 } }) } } },
    { name = "howl", timelines = {
      { bone = "head", property = "rotation", curve = Curve({ { 0, 0 }, { 0.4, 35 }, { 1.4, 38 }, { 1.8, 0 } }) },
      { bone = "head", property = "y", curve = Curve({ { 0, 45 }, { 0.4, 60 }, { 1.4, 62 }, { 1.8, 45 } }) } } },
  },
}
