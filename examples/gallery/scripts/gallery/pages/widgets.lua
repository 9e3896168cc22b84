-- Three widgets: a text that types itself out, a slider that takes whole numbers with a plus and a minus
-- button, and the tutorial spotlight that darkens all of the screen but one round spot.
local Page = {}

local story = "The <color=#e0823a>alpha</color> leads the pack through the snow; the young wolves " ..
  "follow in her tracks and wait for her call."

local function Typewriter(ui, page, status)
  local card = ui.Card(page, "A text that types itself", 0, 290, 500, 230)
  local label = ui.Label(card, "", 0, 10, 450, 110, 20, ui.colors.paper)
  label.alignment = Engine.TextAnchor.UpperLeft
  label.supportRichText = true
  local typer = label.sceneObject:AddComponent(TypewriterEffect)
  typer.charsPerSecond = 20
  typer.onFinish = function() status.text = "the whole text is shown" end
  typer:SetFullText(story)
  typer:Restart()
  local again = ui.Button(card, "again", "Again", -90, -75, 150)
  local faster = ui.Button(card, "faster", "Faster", 90, -75, 150)
  again.onClick:AddListener(function()
    typer.charsPerSecond = 20
    typer:Restart()
    status.text = "typing at 20 characters a second"
  end)
  faster.onClick:AddListener(function()
    typer:Finish()
    status.text = "the rest comes at 100 a second"
  end)
end

local function Slider(ui, page, status)
  local card = ui.Card(page, "Wolves in the hunt: whole numbers", 0, 65, 500, 190)
  local holder = ui.Node("input", card, 0, -15, 460, 100)
  holder:SetActive(false)
  local slider = ui.Slider(holder, 0, 15, 250, 24)
  local less = ui.Button(holder, "less", "-1", -180, 15, 70, 56)
  local more = ui.Button(holder, "more", "+2", 180, 15, 70, 56)
  local shown = ui.Label(holder, "", 0, -30, 300, 36, 20, ui.colors.paper)
  local input = holder:AddComponent(UISliderInput)
  input.slider = slider
  input.moreButton = more
  input.lessButton = less
  input.addValue = 2
  input.subValue = 1
  holder:SetActive(true)
  input.funcValueChanged = function(value)
    shown.text = value .. " wolves"
    status.text = "the slider says " .. value
  end
  input:SetRange(1, 12)
  input:SetValue(5)  -- Quietly: the callback is not told.
  shown.text = "5 wolves"
  status.text = "type, slide and shine a spot"
end

local function Spotlight(ui, page, status)
  local card = ui.Card(page, "A tutorial spotlight", 0, -215, 500, 250)
  local target = ui.Image(card, "star", 120, -20, 90, 90)
  ui.Caption(card, "the spot falls on the star", 120, -85, 220)
  local show = ui.Button(card, "spot", "Show me", -120, -20, 180, 60)
  -- The mask covers the whole screen, tabs included, whatever its shape: it stands on the gallery's
  -- canvas, over the rest, stretched to its edges.
  local mask = ui.Outside(ui.Stretch(ui.Node("mask", Gallery.canvas.sceneObject)))
  mask:SetActive(false)
  local spot = ui.Node("spot", mask, 0, 0, 100, 100):AddComponent(Engine.Image)
  spot.color = Engine.Color(1, 1, 1, 0)
  local spotButton = spot.sceneObject:AddComponent(TButton)
  -- The spot closes in on the star: the mask's own tween drives the shader's width.
  local closing = mask:AddComponent(ShaderAnimation)
  closing.shaderName = "width"
  closing.duration = 0.35
  local screenMask = mask:AddComponent(ScreenMask)
  screenMask.maskBtn = spotButton
  show.onClick:AddListener(function()
    screenMask:Show(target.transform.position, 130, false, function()
      status.text = "the star was tapped: the mask is gone"
    end)
    status.text = "only the spot takes taps now"
  end)
end

function Page.Build(page, ui)
  local status = ui.Status(page, "type, slide and shine a spot")
  Typewriter(ui, page, status)
  Slider(ui, page, status)
  Spotlight(ui, page, status)
end

return Page
