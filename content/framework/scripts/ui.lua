-- The application's UI root and the panels on its layers.

local ui = {}

-- The root, made from the template "UI/UIRoot" the first time, with the sound service on it. It stays
-- across scene loads until a restart.
function ui.Root()
  local root = UIAutoRoot.instance
  if root and Engine.IsAlive(root) then return root end
  local object = Engine.Instantiate(Engine.Resources.Load("UI/UIRoot", Engine.SceneObject))
  object.name = "UIRoot"
  -- What goes with the root: the touches that reach its panels and the sounds that they make.
  for name, class in pairs({ EventSystem = Engine.EventSystem, Audio = AudioManager }) do
    local part = Engine.SceneObject(name)
    part.transform:SetParent(object.transform, false)
    part:AddComponent(class)
  end
  return UIAutoRoot.instance
end

-- Loads the panel template `name`, puts a copy on its layer and opens it: `ready(mediator)` runs once
-- the copy is made, before its open animation plays, and keeps it closed by answering false. The
-- panel's clips join the sound service.
function ui.Panel(name, ready)
  Loader.LoadAsset(name, function(template)
    local panel = Engine.Instantiate(template)
    panel.name = name
    local mediator = panel:GetComponent(Mediator)
    if AudioManager.instance and Engine.IsAlive(AudioManager.instance) then AudioManager.instance:AddClips(panel) end
    if ready(mediator) ~= false then mediator:Open() end
  end, function()
    Engine.LogError("there is no panel " .. name)
  end)
end

return ui
