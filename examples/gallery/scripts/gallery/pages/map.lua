-- The world map: drag it (it coasts and springs back at the edges), pinch it with two fingers, tap it,
-- or let a script take it to a place. A road runs across it as a ribbon along a curve, and the wolf
-- marker can be dragged within the screen.
local Page = {}

local grass = Engine.Color(0.36, 0.52, 0.3, 1)
local road = Engine.Color(0.83, 0.7, 0.48, 1)

function Page.Build(page, ui)
  -- The map is larger than the screen; it stands below the page's buttons and the tabs.
  local map = ui.Image(page, "panel", 0, 70, 1200, 1800)
  map.sceneObject.name = "world_map"
  map.type = Engine.ImageType.Sliced
  map.color = grass
  math.randomseed(7)
  for _ = 1, 320 do
    local x, y = math.random(-560, 560), math.random(-860, 860)
    if math.abs(x) > 120 then  -- The road keeps to the middle.
      local size = math.random(34, 56)
      local tree = ui.Image(map, "star", x, y, size, size)
      local shade = math.random() * 0.12
      tree.color = Engine.Color(0.16 + shade, 0.36 + shade, 0.2, 1)
      tree.raycastTarget = false
    end
  end
  local ribbon = ui.Node("road", map, 0, 0, 10, 10):AddComponent(MapRoadBezier)
  ribbon.p1 = Engine.Vector3(-520, -820, 0)
  ribbon.p2 = Engine.Vector3(500, -500, 0)
  ribbon.p3 = Engine.Vector3(-500, 400, 0)
  ribbon.p4 = Engine.Vector3(420, 780, 0)
  ribbon.widthStart = 34
  ribbon.smoothDelta = 0.02  -- Fine enough that the long bends stay round on a large screen.
  ribbon.color = road
  ribbon.raycastTarget = false
  local den = ui.Image(map, "wolf", 420, 780, 90, 90)
  den.raycastTarget = false
  ui.Label(map, "the den", 420, 720, 160, 30, 18, ui.colors.paper).raycastTarget = false

  local input = map.sceneObject:AddComponent(MapInputManager)
  input.padding = Engine.Vector2(60, 60)
  input.scaleRange = Engine.Vector2(0.6, 2.5)

  -- The marker: a wolf on the map that can be dragged, but not out of sight.
  local marker = ui.Image(map, "paw", -120, -60, 56, 56)
  marker.sceneObject.name = "marker"
  marker.transform.pivot = Engine.Vector2(0, 0)
  local drag = marker.sceneObject:AddComponent(GameObjectDragHandler)

  local bar = ui.Image(page, "panel", 0, -345, 520, 130)
  bar.type = Engine.ImageType.Sliced
  bar.color = ui.colors.dusk
  local status = ui.Status(page, "drag, pinch or tap the map")
  local home = ui.Button(bar, "den", "To the den", -120, 30, 200, 52)
  local start = ui.Button(bar, "start", "To the start", 120, 30, 200, 52)
  local place = ui.Label(bar, "", 0, -12, 460, 26, 15, ui.colors.paper)
  input.onClickEvent = function(point)
    status.text = string.format("tapped the map at %d, %d", point.x, point.y)
  end
  input.onMapChange = function()
    local at = map.transform.anchoredPosition
    place.text = string.format("map at %d, %d, zoom %.2f", at.x, at.y, input.currentScale)
  end
  input.onBeginDrag = function() status.text = "panning" end
  drag.onBeginDrag = function() status.text = "the marker moves, but stays in sight" end
  input:SetGotoFinish(function() status.text = "arrived" end)
  home.onClick:AddListener(function() input:Goto(420, 780, 1) end)
  start.onClick:AddListener(function() input:Goto(-520, -820, 1) end)
end

return Page
