-- The UI root's eight layers, and a pop-up that a mediator opens and closes with its animations and
-- sounds, over the page blurred by the camera that draws it.
local Page = {}

local stage = {}  -- The blur, and the pop-up's template once it has come in.

local function Layers(ui, card)
  local root = UIAutoRoot.instance
  local lines = {}
  for index, name in ipairs(UIAutoRoot.UIR_DEFINE) do
    lines[#lines + 1] = index .. "  " .. name .. "  (" .. UIAutoRoot.UIR_PATH_DEFINE[index] .. ")"
  end
  local list = ui.Label(card, table.concat(lines, "\n"), 0, 0, 460, 200, 16, ui.colors.paper)
  list.alignment = Engine.TextAnchor.MiddleLeft
  local tall = root:IsWideScreen()
  ui.Caption(card, tall and "a tall screen: each layer leaves a band free at the top"
    or "not a tall screen: panels go into the layers themselves", 0, -122, 470)
end

local function Popup(ui, card, status)
  local open = ui.Button(card, "open", "Open the pop-up", -115, 0, 210, 60)
  local again = ui.Button(card, "open_slow", "Open at half speed", 115, 0, 210, 60)
  local panel, mediator
  local function Show(timeScale)
    if not panel or not Engine.IsAlive(panel) then return end
    Engine.Time.timeScale = timeScale
    stage.blur.enabled = true
    panel.transform:Find("Card/body").sceneObject:GetComponent(TText).text =
      "on the " .. panel:GetComponent(UIAutoPath).uiRoot .. " layer, order " .. panel:GetComponent(UIAutoPath).uiLayer
    mediator:Open(function() status.text = "opened: the open animation has ended" end)
  end
  local function Hidden(text)
    return function()
      Engine.Time.timeScale = 1
      stage.blur.enabled = false
      status.text = text
    end
  end
  local function Make(template)
    panel = ui.Outside(Engine.Instantiate(template, nil))
    mediator = panel:GetComponent(Mediator)
    panel.transform:Find("Card/close").sceneObject:GetComponent(TButton).onClick:AddListener(function()
      mediator:Close(Hidden("closed: the panel is hidden, ready to open again"))
    end)
    panel.transform:Find("Card/dispose").sceneObject:GetComponent(TButton).onClick:AddListener(function()
      mediator:Dispose(Hidden("disposed: the next open makes a new panel"))
    end)
  end
  ui.Load("popup_panel", function(template)
    if not Engine.IsAlive(card) then return end
    stage.popupTemplate = template
    Make(template)
  end)
  local function Opener(timeScale)
    return function()
      if not stage.popupTemplate then return end
      if not Engine.IsAlive(panel) then Make(stage.popupTemplate) end
      Show(timeScale)
    end
  end
  open.onClick:AddListener(Opener(1))
  again.onClick:AddListener(Opener(0.5))
end

-- Adapters from a template, and what they made of this screen.
local function Fit(ui, card)
  ui.Place("screen_fit", card, card, 0, -12, function(fit)
    local bar = fit.transform:Find("bar")
    local badge = fit.transform:Find("badge")
    ui.Caption(card, string.format("%d x %d: bar %.0f high, badge at %.2f, %s", Engine.Screen.width,
      Engine.Screen.height, bar.sizeDelta.y, badge.localScale.x, NotchAdjust.isNotch and "notched" or "no notch"),
      0, -100, 470)
  end)
end

function Page.Build(page, ui)
  local status = ui.Status(page, "open a pop-up: the page behind it blurs")
  ui.Audio(page)

  -- The page is drawn by a camera of its own while it is open, so that the camera's blur covers it; the
  -- pop-ups stand on the UI root's canvas, over the blur.
  ui.Place("blur_camera", page, nil, 0, 0, function(camera)
    stage.camera = camera
    stage.blur = stage.camera:GetComponent(ReferGameObjects).monos[1]
    Gallery.canvas.renderMode = Engine.RenderMode.ScreenSpaceCamera
    Gallery.canvas.worldCamera = stage.camera:GetComponent(Engine.Camera)
    ui.Outside(Engine.Instantiate(Engine.Resources.Load("UI/UIRoot", nil), nil)):SetActive(true)
    UIAutoRoot.instance.blurEffect = stage.blur
    Layers(ui, ui.Card(page, "Eight layers under one root", 0, 240, 500, 300))
    Popup(ui, ui.Card(page, "A pop-up on the PopupUI layer", 0, -10, 500, 170), status)
    Fit(ui, ui.Card(page, "Fitted to the screen's shape", 0, -255, 500, 240))
  end)
end

-- Puts the gallery's canvas and the clock back as they were; the camera, the root and the pop-up go
-- with the page.
function Page.Leave()
  Engine.Time.timeScale = 1
  if Gallery.canvas then
    Gallery.canvas.renderMode = Engine.RenderMode.ScreenSpaceOverlay
    Gallery.canvas.worldCamera = nil
  end
  stage = {}
end

return Page
