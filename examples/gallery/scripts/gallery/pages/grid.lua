-- The virtualised list in three columns: a grid of 600 cards whose views are made only for the rows
-- in the window; a tap on a card raises the list's click callback.
local Page = {}

function Page.Build(page, ui)
  local card = ui.Card(page, "A grid of 600, three a line", 0, 0, 500, 840)
  local status = ui.Caption(card, "tap a card", 0, -395, 460)
  local view = ui.ListView(card, "cells")

  local cell = ui.Node("cell", view, 0, 0, 140, 140)
  cell.transform.anchorMin = Engine.Vector2(0, 1)
  cell.transform.anchorMax = Engine.Vector2(0, 1)
  local back = ui.Image(cell, "panel", 0, 0, 132, 132)
  back.type = Engine.ImageType.Sliced
  ui.Image(cell, "paw", 0, 12, 70, 70)
  ui.Label(cell, "", 0, -44, 120, 30, 18)

  local list = view:AddComponent(TList)
  list.itemPrefab = cell:AddComponent(TListItemClickable)
  list.col = 3
  list.colSize = 140
  list.colGap = 10
  list.gap = 10
  list.onRenderFunc = function(item, id)
    item.transform:Find("label").sceneObject:GetComponent(TText).text = "#" .. id
    local tint = (id % 3 == 0) and ui.colors.moss or ((id % 3 == 1) and ui.colors.paper or ui.colors.white)
    item.transform:Find("panel").sceneObject:GetComponent(TImage).color = tint
  end
  list.onClickFunc = function(item, id) status.text = "card #" .. id .. " tapped" end
  list:Init()
  for id = 1, 600 do list:AddData(id, id) end
  list:InitDone()
end

return Page
