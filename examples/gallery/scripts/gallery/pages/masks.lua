-- Clip masks: content clipped to a rectangle, masks inside masks, soft edges, and hits kept inside.
local Page = {}

-- A strip of pictures that slides to and fro inside `parent`.
local function Strip(ui, parent, y)
  local strip = ui.Node("strip", parent, 0, y, 720, 100)
  local names = { "wolf", "paw", "star", "wolf", "paw", "star" }
  for index, name in ipairs(names) do
    ui.Image(strip, name, -300 + (index - 1) * 120, 0, 96, 96)
  end
  ui.EveryFrame(strip, function(seconds)
    strip.transform.anchoredPosition = Engine.Vector2(math.sin(seconds * 1.2) * 150, y)
  end)
  return strip
end

-- A faint outline of where a mask lies, drawn beside it and so not clipped by it.
local function Outline(ui, parent, x, y, width, height)
  local frame = ui.Image(parent, "panel", x, y, width + 8, height + 8)
  frame.type = Engine.ImageType.Sliced
  frame.color = Engine.Color(1, 1, 1, 0.18)
  return frame
end

function Page.Build(page, ui)
  local plain = ui.Card(page, "A mask clips what lies below it", 0, 310, 500, 180)
  local mask = ui.Node("mask", plain, 0, -15, 440, 110):AddComponent(TPixelMask)
  Strip(ui, mask, 0)

  local nested = ui.Card(page, "Masks nest: the overlap clips", 0, 105, 500, 210)
  Outline(ui, nested, -60, -15, 300, 140)
  Outline(ui, nested, 60, -15, 300, 110)
  local outer = ui.Node("outer", nested, -60, -15, 300, 140):AddComponent(TPixelMask)
  local inner = ui.Node("inner", outer, 120, 0, 300, 110):AddComponent(TPixelMask)
  Strip(ui, inner, 0)

  local soft = ui.Card(page, "Soft edges", 0, -100, 500, 180)
  local fading = ui.Node("fading", soft, 0, -15, 440, 110)
  fading:SetActive(false)  -- The fade is chosen when the images below register.
  local fade = fading:AddComponent(TPixelMask)
  fade.fade = Engine.Vector4(80, 0, 80, 0)
  fade.fadePower = Engine.Vector4(1.5, 1, 1.5, 1)
  Strip(ui, fade, 0)
  fading:SetActive(true)

  local round = ui.Card(page, "Alpha of the mask's texture", 0, -292, 500, 180)
  -- A faint disc a little larger than the mask's, beside it and so not clipped, shows where it lies.
  local disc = ui.Node("disc", round, 0, -15, 136, 136):AddComponent(Engine.RawImage)
  disc.color = Engine.Color(1, 1, 1, 0.18)
  local circle = ui.Node("circle", round, 0, -15, 120, 120):AddComponent(TPixelMask)
  ui.Load("masks", function(texture)
    if Engine.IsAlive(circle) then circle.texture = texture end
    if Engine.IsAlive(disc) then disc.texture = texture end
  end)
  Strip(ui, circle, 0)
end

return Page
