-- The title: the panel "title_panel" on the application's UI root, opened and closed by its mediator,
-- with the game's name, a note from the launcher when it has one, and the way into the game. Its
-- version label fills itself in.

local ui = require("ui")

local M = {}

local kPanel = "title_panel"

-- The content's version comes first; the panel's own label shows it. `note` is what the launcher has to say
-- about updates, or nothing.
function M.Show(_, note)
  ui.Root()
  ui.Panel(kPanel, function(mediator)
    mediator:Get("Name").text = GAME_NAME or "Wolfpack"
    if note then
      mediator:Get("NoteText").text = note
      mediator:Get("Note"):SetActive(true)
    end
    local started = false
    mediator:Get("Play").onClick:AddListener(function()
      if started then return end
      started = true
      -- The loading scene goes on to the den.
      mediator:Dispose(function()
        Loader.UnLoadAssetWithName(kPanel)
        Loader.LoadScene("loading_scene", function() end)
      end)
    end)
  end)
  require("den").Watch()
end

return M
