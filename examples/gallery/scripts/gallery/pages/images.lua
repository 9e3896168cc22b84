-- Kit images: sprites by name, a split-alpha atlas, gray levels, mirrors, rounded corners and a self mask.
local Page = {}

function Page.Build(page, ui)
  local sprites = ui.Card(page, "Sprites by name", 0, 310, 500, 195)
  local names = { "wolf", "paw", "star", "star_split" }
  for index, name in ipairs(names) do
    local x = -180 + (index - 1) * 120
    ui.Image(sprites, name, x, -5, 90, 90)
    ui.Caption(sprites, name == "star_split" and "split alpha" or name, x, -68, 116)
  end

  local grays = ui.Card(page, "Gray levels", 0, 106, 500, 195)
  for index, level in ipairs({ -1, 0, 1, 2 }) do
    local x = -180 + (index - 1) * 120
    local image = ui.Image(grays, "wolf", x, -5, 90, 90)
    image:ChangeGray(level)
    ui.Caption(grays, "gray " .. level, x, -68, 116)
  end

  local shapes = ui.Card(page, "Mirrors, corners, self mask", 0, -98, 500, 195)
  local left = ui.Image(shapes, "paw", -180, -5, 90, 90)
  left.flipLR = true
  ui.Caption(shapes, "flipLR", -180, -68)
  local down = ui.Image(shapes, "star", -60, -5, 90, 90)
  down.flipBT = true
  ui.Caption(shapes, "flipBT", -60, -68)
  local round = ui.Node("round", shapes, 60, -5, 90, 90):AddComponent(TCircleCornerImage)
  round.radius = 24
  round.spriteName = "wolf"
  ui.Caption(shapes, "rounded", 60, -68)
  ui.Place("round_wolf", shapes, shapes, 180, -5)
  ui.Caption(shapes, "self mask", 180, -68)

  local more = ui.Card(page, "The atlas as a raw image, a hit area", 0, -295, 500, 175)
  local raw = ui.Node("atlas", more, -130, -15, 110, 110):AddComponent(TRawImage)
  ui.Load("kit", function(texture)
    if Engine.IsAlive(raw) then raw.texture = texture end
  end)
  -- An invisible area that takes taps: the panel behind it shows where it is.
  local frame = ui.Image(more, "panel", 90, -15, 220, 80)
  frame.type = Engine.ImageType.Sliced
  frame.color = Engine.Color(1, 1, 1, 0.25)
  local area = ui.Node("area", frame, 0, 0, 220, 80):AddComponent(TEmptyGraphic)
  local taps = ui.Label(frame, "tap here", 0, 0, 180, 40, 18, ui.colors.paper)
  taps.raycastTarget = false  -- Taps go through the label to the area.
  local count = 0
  area.sceneObject:AddComponent(Engine.Button).onClick:AddListener(function()
    count = count + 1
    taps.text = "taps: " .. count
  end)
end

return Page
