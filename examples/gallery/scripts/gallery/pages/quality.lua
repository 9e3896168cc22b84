-- Effect placeholders that make their effect when enabled and drop it when disabled, after a delay of
-- their own; and quality levels that show or hide objects by a global setting.
local Page = {}

local levels = { "Low", "Medium", "High" }

local function Effects(ui, page, status)
  local card = ui.Card(page, "Effects placed by placeholders", 0, 250, 500, 300)
  local holders = {}
  ui.Load("sparkle", function(template)
    if not Engine.IsAlive(card) then return end
    for index, delay in ipairs({ 0, 0.5, 1 }) do
      local x = -160 + (index - 1) * 160
      local frame = ui.Image(card, "ring", x, 25, 130, 130)
      frame.color = Engine.Color(1, 1, 1, 0.25)
      local holder = ui.Node("placeholder", card, x, 25, 110, 110)
      holder:SetActive(false)
      local effect = holder:AddComponent(EffectReference)
      effect.refer = template
      effect.delay = delay
      effect.createEvent = function() status.text = "an effect was made" end
      holder:SetActive(true)
      holders[index] = holder
      ui.Caption(card, delay == 0 and "at the frame's end" or "after " .. delay .. " s", x, -60, 150)
    end
  end)
  ui.Button(card, "replay", "Again", -90, -110, 150).onClick:AddListener(function()
    for _, holder in ipairs(holders) do
      holder:SetActive(false)  -- The old effect goes; enabling makes a fresh one.
      holder:SetActive(true)
    end
  end)
  ui.Button(card, "hide", "Take away", 90, -110, 150).onClick:AddListener(function()
    for _, holder in ipairs(holders) do holder:SetActive(false) end
    status.text = "disabled placeholders hold no effect"
  end)
end

local function Quality(ui, page, status)
  local card = ui.Card(page, "Quality levels", 0, -120, 500, 400)
  -- Each sample shows from its level up.
  for index, name in ipairs(levels) do
    local x = -160 + (index - 1) * 160
    local sample = ui.Node(name, card, x, 50, 130, 150)
    sample:SetActive(false)
    ui.Image(sample, index == 1 and "paw" or index == 2 and "wolf" or "star", 0, 10, 100, 100)
    ui.Caption(sample, name .. " and up", 0, -60, 150)
    local control = sample:AddComponent(LODCtrl)
    control.type = 1  -- Shown at this level or higher.
    control.showLevel = index - 1
    sample:SetActive(true)
  end
  local current = ui.Label(card, "", 0, -55, 400, 30, 18, ui.colors.paper)
  local function Set(level)
    LODCtrl.SetLODLevel(level)
    current.text = "quality: " .. levels[LODCtrl.level + 1]
    status.text = "the level is " .. levels[level + 1] .. ": samples above it are hidden"
  end
  for index, name in ipairs(levels) do
    ui.Button(card, "level_" .. name, name, -160 + (index - 1) * 160, -125, 140).onClick:AddListener(function()
      Set(index - 1)
    end)
  end
  Set(2)
end

function Page.Build(page, ui)
  local status = ui.Status(page, "effects come and go; pick a quality level")
  Effects(ui, page, status)
  Quality(ui, page, status)
end

return Page
