-- The GM console that development builds carry: it opens when a press in the screen's top-right corner
-- is held for more than a second, and runs typed Lua or sends typed GM commands.
local Page = {}

function Page.Build(page, ui)
  local status = ui.Status(page, "hold the top-right corner for a second")
  local card = ui.Card(page, "The GM console", 0, 130, 500, 380)
  local how = ui.Label(card, "Hold a press in the top fifth, right fifth of the screen for more than a "
    .. "second: the console opens while you still hold it. Type Lua and run it, or send the text as a GM "
    .. "command: quotes and line breaks arrive as typed. Only development builds carry it; the game has "
    .. "no console.", 0, -10, 460, 230, 18, ui.colors.paper)
  how.alignment = Engine.TextAnchor.UpperLeft
  local open = ui.Button(card, "open", "Open it now", 0, -145, 220, 56)
  -- A ring in the screen's own corner, just under the tabs, whatever the screen's shape: the press is
  -- measured against the screen, not the page.
  local corner = ui.Image(Gallery.canvas.sceneObject, "ring", -28, -168, 44, 44)
  ui.Outside(corner.sceneObject)
  corner.transform.anchorMin = Engine.Vector2(1, 1)
  corner.transform.anchorMax = Engine.Vector2(1, 1)
  corner.transform.anchoredPosition = Engine.Vector2(-28, -168)
  corner.color = Engine.Color(0.88, 0.51, 0.23, 0.6)
  corner.raycastTarget = false
  ui.Place("gm_console", page, nil, 0, 0, function()
    open.onClick:AddListener(function()
      GMPlugin.instance:Show()
      status.text = "the console is open"
    end)
  end)
end

return Page
