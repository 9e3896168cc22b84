-- The circle list: rows bend along an arc whose centre lies level with the window's middle, and the
-- row nearest the middle is reported as it changes.
local Page = {}

function Page.Build(page, ui)
  local card = ui.Card(page, "Rows on an arc", 0, 0, 500, 840)
  local status = ui.Caption(card, "", 0, -395, 460)
  local view = ui.ListView(card, "arc")

  local row = ui.Node("row", view, 0, 0, 240, 80)
  row.transform.anchorMin = Engine.Vector2(0, 1)
  row.transform.anchorMax = Engine.Vector2(0, 1)
  local back = ui.Image(row, "panel", 0, 0, 240, 72)
  back.type = Engine.ImageType.Sliced
  ui.Image(row, "star", -80, 0, 48, 48)
  ui.Label(row, "", 30, 0, 150, 40, 20)

  local list = view:AddComponent(TCircleList)
  list.itemPrefab = row:AddComponent(TListItem)
  list.length = 0.9
  list.gap = 8
  local middle = -1
  list.onRenderFunc = function(item, id)
    item.transform:Find("label").sceneObject:GetComponent(TText).text = "Den " .. id
  end
  list.onMainShow = function(id)
    if id ~= middle then
      middle = id
      status.text = "den " .. id .. " in the middle"
    end
  end
  list:Init()
  for id = 1, 60 do list:AddData(id, id) end
  list:InitDone()
  list:ScrollToIndex(6, 0)
end

return Page
