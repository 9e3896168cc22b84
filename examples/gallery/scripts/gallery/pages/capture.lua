-- A camera's picture in the UI and on disk, and the dark mode of re-lit models: a small clearing drawn
-- into a texture, a button that writes it out, and a switch between day and dusk.
local Page = {}

function Page.Build(page, ui)
  local status = ui.Status(page, "take a picture; switch to dusk")
  local card = ui.Card(page, "A camera's picture in the UI", 0, 120, 500, 560)
  local view = ui.Node("view", card, 0, 10, 440, 440):AddComponent(TRawImage)
  local shoot = ui.Button(card, "shoot", "Take a screenshot", -110, -235, 220, 56)
  local dusk = ui.Button(card, "dusk", "Dusk", 130, -235, 150, 56)
  local info = ui.Card(page, "On disk", 0, -270, 500, 130)
  local saved = ui.Label(info, "the picture goes to the save folder as Screenshot.png", 0, -15, 460, 60, 16,
    ui.colors.paper)
  ui.Place("diorama", page, nil, 0, 0, function(diorama)
    local shot = diorama:GetComponent(CameraShot)
    local collect = diorama:GetComponent(LightMapCollect)
    shot:RenderUIRawTexture(view)
    local camera = diorama.transform:Find("Camera").sceneObject:GetComponent(Engine.Camera)
    local daySky = camera.backgroundColor
    local dark = false
    dusk.onClick:AddListener(function()
      dark = not dark
      collect:SetDarkMode(dark)
      -- The sky is no model: the page darkens it alongside.
      camera.backgroundColor = dark and Engine.Color(0.12, 0.15, 0.3, 1) or daySky
      dusk.text = dark and "Day" or "Dusk"
      status.text = dark and "dusk: the re-lit models take the dark tint" or "day again"
    end)
    shoot.onClick:AddListener(function()
      status.text = "capturing after two frames"
      shot:GetScreenTexture(function(failure)
        if failure then
          print("the screenshot was not written: " .. failure)
          -- A page left before the picture was taken goes with its capture: nothing is left to tell.
          if not Engine.IsAlive(saved) then return end
          saved.text = "not written: " .. failure
          status.text = "the picture could not be written"
          return
        end
        saved.text = "written: Screenshot.png, " .. shot.renderWidth .. " x " .. shot.renderHeight .. " pixels"
        status.text = "the picture is on disk"
      end, nil)
    end)
  end)
end

return Page
