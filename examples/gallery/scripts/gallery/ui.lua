-- Small helpers that every page builds with. Positions are from the parent's centre, in canvas pixels.
local ui = {}

ui.colors = {
  ink = Engine.Color(0.22, 0.16, 0.12, 1),
  paper = Engine.Color(0.96, 0.93, 0.87, 1),
  dusk = Engine.Color(0.16, 0.2, 0.3, 1),
  amber = Engine.Color(0.88, 0.51, 0.23, 1),
  moss = Engine.Color(0.45, 0.62, 0.33, 1),
  white = Engine.Color(1, 1, 1, 1),
}

-- A new object with a rectangle, under `parent`.
function ui.Node(name, parent, x, y, width, height)
  local object = Engine.SceneObject(name)
  object:AddComponent(Engine.RectTransform)
  if parent then
    object.transform:SetParent(parent.transform, false)
  end
  local rect = object.transform
  rect.sizeDelta = Engine.Vector2(width or 100, height or 100)
  rect.anchoredPosition = Engine.Vector2(x or 0, y or 0)
  return object
end

-- Makes a node cover the whole of its parent, whatever the screen's shape.
function ui.Stretch(object)
  local rect = object.transform
  rect.anchorMin = Engine.Vector2(0, 0)
  rect.anchorMax = Engine.Vector2(1, 1)
  rect.sizeDelta = Engine.Vector2(0, 0)
  rect.anchoredPosition = Engine.Vector2(0, 0)
  return object
end

-- A kit image of a packed sprite, loaded by name and released when it goes.
function ui.Image(parent, sprite, x, y, width, height)
  local image = ui.Node(sprite, parent, x, y, width, height):AddComponent(TImage)
  image.spriteName = sprite
  return image
end

-- A kit text in the game's font.
function ui.Label(parent, text, x, y, width, height, size, color)
  local label = ui.Node("label", parent, x, y, width, height or 40):AddComponent(TText)
  label.fontSize = size or 22
  label.color = color or ui.colors.ink
  label.alignment = Engine.TextAnchor.MiddleCenter
  label.text = text
  return label
end

-- A caption under a sample.
function ui.Caption(parent, text, x, y, width)
  return ui.Label(parent, text, x, y, width or 160, 30, 16, ui.colors.paper)
end

-- The line at the foot of a page that says what the last touch did.
function ui.Status(page, text)
  local status = ui.Label(page, text, 0, -392, 500, 30, 17, ui.colors.paper)
  status.sceneObject.name = "status"
  return status
end

-- A rounded paper card behind a group of samples. It keeps 4 pixels inside its parent's height, so
-- that its header never reaches under the tabs above the page.
function ui.Card(parent, title, x, y, width, height)
  local room = parent.transform.rect.height / 2 - 4
  local top, bottom = math.min(y + height / 2, room), math.max(y - height / 2, -room)
  if top > bottom then
    y, height = (top + bottom) / 2, top - bottom
  end
  local card = ui.Image(parent, "panel", x, y, width, height)
  card.type = Engine.ImageType.Sliced
  card.color = Engine.Color(1, 1, 1, 0.12)
  ui.Label(card, title, 0, height / 2 - 24, width - 30, 36, 20, ui.colors.paper)
  return card
end

-- The masked window of a list on a page's card, 460 x 710. A list lays out from its top-left corner:
-- its pivot goes there, and its place with it.
function ui.ListView(card, name)
  local view = ui.Node(name, card, 0, 0, 460, 710)
  view.transform.pivot = Engine.Vector2(0, 1)
  view.transform.anchoredPosition = Engine.Vector2(-230, 335)
  view:AddComponent(TPixelMask).showMaskGraphic = false
  return view
end

-- Loads an asset for the open page; Release gives back everything loaded so since the last Release.
ui.loaded = {}
function ui.Load(name, done)
  ui.loaded[#ui.loaded + 1] = name
  Loader.LoadAsset(name, done, function() Engine.LogError("the gallery has no asset " .. name) end)
end

-- Objects that a page made outside its own tree, such as cameras and canvases of their own; Release
-- destroys them too.
ui.outside = {}
function ui.Outside(object)
  ui.outside[#ui.outside + 1] = object
  return object
end

function ui.Release()
  for _, object in ipairs(ui.outside) do
    if Engine.IsAlive(object) then Engine.Destroy(object) end
  end
  ui.outside = {}
  for _, name in ipairs(ui.loaded) do
    Loader.UnLoadAssetWithName(name)
  end
  ui.loaded = {}
end

-- Loads a template for the open page and, while `owner` lives, puts a copy of it under `parent` (as a
-- root object that goes with the page when that is nil) at (x, y), switched on, and hands it to `done`.
function ui.Place(name, owner, parent, x, y, done)
  ui.Load(name, function(template)
    if not Engine.IsAlive(owner) then return end
    local copy = Engine.Instantiate(template, nil)
    if parent then
      copy.transform:SetParent(parent.transform, false)
      copy.transform.anchoredPosition = Engine.Vector2(x, y)
    else
      ui.Outside(copy)
    end
    copy:SetActive(true)  -- Copies of a template start inactive.
    if done then done(copy) end
  end)
end

-- A dark sliced track with an amber fill that grows from its left edge, handed back as the slider.
function ui.Slider(parent, x, y, width, height)
  local track = ui.Image(parent, "panel", x, y, width, height)
  track.type = Engine.ImageType.Sliced
  track.color = ui.colors.ink
  local slider = track.sceneObject:AddComponent(Engine.Slider)
  local fill = ui.Image(track, "panel", 0, 0, 0, 0)
  fill.type = Engine.ImageType.Sliced
  fill.color = ui.colors.amber
  fill.transform.anchorMin = Engine.Vector2(0, 0)
  fill.transform.anchorMax = Engine.Vector2(0, 1)
  slider.fillRect = fill.transform
  return slider
end

-- The gallery's sound service under `owner`: a manager with the gallery's clips, handed to `done`.
function ui.Audio(owner, done)
  ui.Load("gallery_audio", function(template)
    if not Engine.IsAlive(owner) then return end
    local object = Engine.Instantiate(template, owner.transform)
    object:SetActive(true)
    AudioManager.instance:AddClips(object)
    if done then done(AudioManager.instance) end
  end)
end

-- A sliced paper button with a caption, handed back as its TButton.
function ui.Button(parent, name, caption, x, y, width, height)
  local back = ui.Image(parent, "panel", x, y, width or 150, height or 52)
  back.sceneObject.name = name
  back.type = Engine.ImageType.Sliced
  back.color = ui.colors.paper
  local button = back.sceneObject:AddComponent(TButton)
  button.label = ui.Label(back, caption, 0, 0, (width or 150) - 16, (height or 52) - 8, 18)
  return button
end

-- Runs `step(seconds since the start)` every frame while `owner` lives.
function ui.EveryFrame(owner, step)
  local start = Engine.Time.time
  Engine.StartRoutine(function()
    while Engine.IsAlive(owner) do
      step(Engine.Time.time - start)
      Engine.Wait(0)
    end
  end)
end

return ui
