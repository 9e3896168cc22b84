-- Buttons that change their look with their state: a colour, a sprite and a press scale for normal,
-- pressed and locked; and a panel that turns gray, or into an outline, and takes no taps meanwhile.
local Page = {}

-- The looks come with a template: templates set them up, scripts only lock and unlock the buttons.
local function StateLooks(ui, page, status)
  local card = ui.Card(page, "A look for each state", 0, 285, 500, 230)
  ui.Caption(card, "press and hold", -160, -28, 150)
  ui.Caption(card, "grows on press", 0, -28, 150)
  ui.Caption(card, "paw, star, wolf", 160, -28, 150)
  local lock = ui.Button(card, "lock", "Lock all three", 0, -80, 220)
  ui.Place("state_buttons", card, card, 0, 20, function(row)
    local buttons = {}
    for _, name in ipairs({ "colour", "scale", "picture" }) do
      local button = row.transform:Find(name).sceneObject:GetComponent(TButton)
      button.onClick:AddListener(function() status.text = name .. " tapped" end)
      buttons[#buttons + 1] = button
    end
    lock.onClick:AddListener(function()
      local on = not buttons[1].interactable
      for _, button in ipairs(buttons) do button.interactable = on end
      lock.text = on and "Lock all three" or "Unlock them"
      status.text = on and "the three buttons take taps" or "locked: each shows its locked look"
    end)
  end)
end

local function Gray(ui, page, status)
  local card = ui.Card(page, "A panel that turns gray", 0, 15, 500, 270)
  local switch = ui.Button(card, "gray", "Gray", -160, -100, 130)
  local outline = ui.Button(card, "outline", "Outline", 0, -100, 130)
  local normal = ui.Button(card, "normal", "Colour", 160, -100, 130)
  ui.Place("gray_panel", card, card, 0, 10, function(panel)
    local gray = panel:GetComponent(UPanelGray)
    panel.transform:Find("hunt").sceneObject:GetComponent(TButton).onClick:AddListener(function()
      status.text = "the panel's button took a tap"
    end)
    switch.onClick:AddListener(function()
      gray:SetOutline(false)
      gray:SetGray(true)
      status.text = "gray: pictures at level 1, the button locked"
    end)
    outline.onClick:AddListener(function()
      gray:SetGray(false)
      gray:SetOutline(true)
      status.text = "outline: every graphic tinted, the button locked"
    end)
    normal.onClick:AddListener(function()
      gray:SetOutline(false)
      gray:SetGray(false)
      status.text = "back in colour, the button takes taps"
    end)
  end)
end

local function Shape(ui, page, status)
  local card = ui.Card(page, "A tap area of any four corners", 0, -255, 500, 230)
  local back = ui.Image(card, "panel", 0, -15, 300, 150)
  back.type = Engine.ImageType.Sliced
  back.color = Engine.Color(1, 1, 1, 0.2)
  back.raycastTarget = false
  -- The kite drawn as a square turned on its corner and squashed to half its height, with a paw at
  -- each corner; only taps inside it count.
  local squash = ui.Node("kite_shape", back, 0, 0, 10, 10)
  squash.transform.localScale = Engine.Vector3(1, 0.5, 1)
  local shape = ui.Node("square", squash, 0, 0, 184, 184):AddComponent(Engine.Image)
  shape.transform.localEulerAngles = Engine.Vector3(0, 0, 45)
  shape.color = Engine.Color(0.88, 0.51, 0.23, 0.45)
  shape.raycastTarget = false
  local corners = { { -130, 0 }, { 0, -65 }, { 130, 0 }, { 0, 65 } }
  for _, corner in ipairs(corners) do
    ui.Image(back, "paw", corner[1], corner[2], 28, 28).raycastTarget = false
  end
  local area = ui.Node("kite", back, 0, 0, 300, 150):AddComponent(TGUICHittest)
  area.a = Engine.Vector2(-130, 0)
  area.b = Engine.Vector2(0, -65)
  area.c = Engine.Vector2(130, 0)
  area.d = Engine.Vector2(0, 65)
  local count = 0
  area.sceneObject:AddComponent(Engine.Button).onClick:AddListener(function()
    count = count + 1
    status.text = "inside the kite: " .. count
  end)
  ui.Caption(card, "tap inside the paws' kite, then beside it", 0, -100, 460)
end

function Page.Build(page, ui)
  local status = ui.Status(page, "press, lock and gray out")
  StateLooks(ui, page, status)
  Gray(ui, page, status)
  Shape(ui, page, status)
end

return Page
