-- The den's own button, which leads into the stealth hunt. It is shown while the start scene is, and
-- goes when another scene takes its place.

local ui = require("ui")

local M = {}

local kPanel = "den_panel"
local kDen = "start_scene"
local kStealthHunt = "forest_stealth"

local watching = false
local wanted = false  -- Whether the den is shown, which the panel follows once it has loaded.
local mediator = nil

local function Open()
  wanted = true
  if mediator and Engine.IsAlive(mediator) then return mediator:Open() end
  if mediator == false then return end  -- On its way.
  mediator = false
  ui.Panel(kPanel, function(opened)
    mediator = opened
    local leaving = false
    opened:Get("Stalk").onClick:AddListener(function()
      if leaving then return end
      leaving = true
      Loader.LoadScene(kStealthHunt, function() leaving = false end)
    end)
    return wanted
  end)
end

local function Close()
  wanted = false
  if mediator and Engine.IsAlive(mediator) then mediator:Close() end
end

-- Looks at the scene every frame from now on, for as long as the scripts run; once is enough.
function M.Watch()
  if watching then return end
  watching = true
  Engine.StartRoutine(function()
    local inDen = false
    while true do
      local now = Engine.SceneManager.activeScene.name == kDen
      if now ~= inDen then
        inDen = now
        if inDen then Open() else Close() end
      end
      Engine.Wait(0)
    end
  end)
end

return M
