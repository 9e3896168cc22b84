-- Kit images: sprites by name, a split-alpha atlas, gray levels, mirrors, rounded corners and a self mask.
local Page = {}

function Page.Build(page, ui)
  local sprites = ui.Card(page, "Sprites by name", 0, 300, 500, 220)
  local names = { "wolf", "paw", "star", "star_split" }
  for index, name in ipairs(names) do
    local x = -180 + (index - 1) * 120
    ui.Image(sprites, name, x, -10, 96, 96)
    ui.Caption(sprites, name == "star_split" and "split alpha" or name, x, -80, 116)
  end

  local grays = ui.Card(page, "Gray levels", 0, 60, 500, 220)
  for index, level in ipairs({ -1, 0, 1, 2 }) do
    local x = -180 + (index - 1) * 120
    local image = ui.Image(grays, "wolf", x, -10, 96, 96)
    image:ChangeGray(level)
    ui.Caption(grays, "gray " .. level, x, -80, 116)
  end

  local shapes = ui.Card(page, "Mirrors, corners, self mask", 0, -190, 500, 240)
  local left = ui.Image(shapes, "paw", -180, -10, 96, 96)
  left.flipLR = true
  ui.Caption(shapes, "flipLR", -180, -80)
  local down = ui.Image(shapes, "star", -60, -10, 96, 96)
  down.flipBT = true
  ui.Caption(shapes, "flipBT", -60, -80)
  local round = ui.Node("round", shapes, 60, -10, 96, 96):AddComponent(TCircleCornerImage)
  round.radius = 24
  round.spriteName = "wolf"
  ui.Caption(shapes, "rounded", 60, -80)
  ui.Load("round_wolf", function(template)
    if Engine.IsAlive(shapes) then
      local copy = Engine.Instantiate(template, nil)
      copy.transform:SetParent(shapes.transform, false)
      copy.transform.anchoredPosition = Engine.Vector2(180, -10)
      copy:SetActive(true)  -- Copies of a template start inactive.


    end
  end)
  ui.Caption(shapes, "self mask", 180, -80)
end

return Page
