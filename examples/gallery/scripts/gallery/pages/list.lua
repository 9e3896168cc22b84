-- The virtualised list: 10,000 wolves sorted by score, one selected, more loaded by pulling down past
-- the top (twice; then the call finds no more), and the rows of the first screen shown one after another.
local Page = {}

local kRows = 10000

-- A row template under `list`: a card, a caption and a star shown while the row is selected.
local function RowTemplate(ui, list, width, height)
  local row = ui.Node("row", list, 0, 0, width, height)
  row.transform.anchorMin = Engine.Vector2(0, 1)
  row.transform.anchorMax = Engine.Vector2(0, 1)
  local back = ui.Image(row, "panel", 0, 0, width, height - 6)
  back.type = Engine.ImageType.Sliced
  ui.Image(row, "wolf", -width / 2 + 36, 0, 44, 44)
  local label = ui.Label(row, "", 24, 0, width - 120, 40, 20)
  label.alignment = Engine.TextAnchor.MiddleLeft
  ui.Image(row, "star", width / 2 - 30, 0, 36, 36).sceneObject.name = "mark"
  return row
end

function Page.Build(page, ui)
  local card = ui.Card(page, "10,000 wolves by score", 0, 0, 500, 840)
  local status = ui.Caption(card, "", 0, -395, 460)
  local loading = ui.Label(card, "Release to call more wolves", 0, 345, 420, 30, 18, ui.colors.amber)
  loading.sceneObject:SetActive(false)

  local view = ui.ListView(card, "rows")
  local row = RowTemplate(ui, view, 440, 72)
  local item = row:AddComponent(TListItemSelectable)
  local grow = row:AddComponent(ScaleAnimation)
  grow.from = Engine.Vector3(0.3, 0.3, 1)
  grow.duration = 0.3
  item.startAnimations = { grow }
  item.delayWithIndex = 0.06
  item.totalDuration = 0.3

  local list = view:AddComponent(TList)
  list.itemPrefab = item
  list.gap = 6
  list.topLoading = loading.sceneObject
  local scores = {}
  list.onRenderFunc = function(view, id)
    local selected = view.isSelected
    local parts = view.transform
    parts:Find("label").sceneObject:GetComponent(TText).text = string.format("Wolf #%d   score %d", id, scores[id])
    parts:Find("mark").sceneObject:SetActive(selected)
    parts:Find("panel").sceneObject:GetComponent(TImage).color = selected and ui.colors.amber or ui.colors.paper
  end
  list.onSelectFunc = function(id) status.text = string.format("%d wolves, wolf #%d selected", #scores, id) end
  -- Two calls bring five wolves each; after that no more answer, and the list springs back empty-handed.
  local lowest, calls = 0, 2
  list.dealDragTopHandler = function()
    status.text = "calling more wolves..."
    Engine.StartRoutine(function()
      Engine.Wait(0.8)
      if not Engine.IsAlive(list) then return end
      if calls == 0 then
        list:FinishDragTop()
        status.text = string.format("%d wolves: no more answer the call", #scores)
        return
      end
      calls = calls - 1
      for _ = 1, 5 do
        lowest = lowest - 1
        scores[#scores + 1] = lowest
        list:AddData(#scores, lowest)
      end
      list:FinishDragTop()
      status.text = string.format("%d wolves, 5 more at the top", #scores)
    end)
  end

  list:Init()
  for id = 1, kRows do
    scores[id] = (id * 7919) % 100000
    list:AddData(id, scores[id])
  end
  list:InitDone()
  status.text = string.format("%d wolves, wolf #%d selected", #scores, list.selectId)
  list:PlayStartAnimation(function() status.text = status.text .. ", ready" end)
end

return Page
