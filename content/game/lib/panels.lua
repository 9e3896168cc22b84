-- The building blocks of the gameplay's panels. Units are those of the panel canvas, whose reference
-- screen is 750 wide and 1500 high; a point is given from the anchor, which defaults to the centre.

local panels = {}

panels.colors = {
  ink = "#fdf6e3",         -- Text on dark.
  shade = "#11191ccc",     -- Behind a menu.
  card = "#24343bf2",      -- Menus and bars.
  cardEdge = "#3e5660",
  amber = "#e8a33d",       -- The main action.
  moss = "#6fa35a",        -- A second action.
  dusk = "#4d6470",        -- Quiet buttons.
  red = "#d24b3e",
  purple = "#8e5bbd",
  lock = "#1b2428",
}

local anchors = {
  center = { 0.5, 0.5 }, top = { 0.5, 1 }, bottom = { 0.5, 0 }, left = { 0, 0.5 }, right = { 1, 0.5 },
  topLeft = { 0, 1 }, topRight = { 1, 1 }, bottomLeft = { 0, 0 }, bottomRight = { 1, 0 },
}

-- A rectangle of `size` at `at` from its anchor point, which is also its pivot.
function panels.Place(size, at, anchor)
  local point = anchors[anchor or "center"]
  return RectTransform { anchorMin = point, anchorMax = point, pivot = point, anchoredPosition = at or { 0, 0 },
                         sizeDelta = size }
end

-- Moves a part of the top row down, out of the band that a notched screen's camera covers, once, when the
-- start-up has found the screen notched: 60 is that band's height, the notch adapters' own.
function panels.BelowNotch()
  return NotchAdjustPos { offset = { 0, -60 } }
end

-- A rectangle that fills its parent, less `inset` on every side.
function panels.Fill(inset)
  inset = inset or 0
  return RectTransform { anchorMin = { 0, 0 }, anchorMax = { 1, 1 }, offsetMin = { inset, inset },
                         offsetMax = { -inset, -inset } }
end

-- An object with a rectangle; `parts` are its components and children.
function panels.Box(name, rect, parts)
  local object = { name = name, rect }
  for _, part in ipairs(parts or {}) do object[#object + 1] = part end
  return Object(object)
end

function panels.Panel(component, parts)
  local list = { component }
  for _, part in ipairs(parts) do list[#list + 1] = part end
  return panels.Box(nil, panels.Fill(), list)
end

function panels.Text(text, size, color, alignment, style)
  return Text { text = text, fontSize = size, color = color or panels.colors.ink,
                alignment = alignment or "MiddleCenter", fontStyle = style or "Bold" }
end

function panels.Label(name, rect, text, size, color, alignment)
  return panels.Box(name, rect, { panels.Text(text, size, color, alignment) })
end

-- A rounded picture of the game's atlas over the whole rectangle, tinted by `color`. Sliced shapes keep
-- their corners at any size; `scale` shrinks the corners for small shapes.
function panels.Shape(sprite, color, scale, extra)
  local image = { sprite = sprite, type = "Sliced", color = color or "#ffffff", raycastTarget = false,
                  pixelsPerUnitMultiplier = scale or 1 }
  for key, value in pairs(extra or {}) do image[key] = value end
  return Image(image)
end

-- An icon of the game's atlas, its colours as drawn.
function panels.Icon(name, rect, sprite)
  return panels.Box(name, rect, { Image { sprite = sprite, preserveAspect = true, raycastTarget = false } })
end

-- A chunky button: a rounded slab with a lip in its own shade, a label and an optional icon on its left.
function panels.Button(name, rect, label, color, extra, icon)
  local parts = {
    Image { sprite = "slab", type = "Sliced", color = color or panels.colors.amber },
    Button {},
  }
  if icon then
    parts[#parts + 1] = panels.Icon("Icon", panels.Place({ 60, 60 }, { 28, 5 }, "left"), icon)
    if label then
      parts[#parts + 1] = panels.Box("Label", RectTransform { anchorMin = { 0, 0 }, anchorMax = { 1, 1 },
        offsetMin = { 92, 10 }, offsetMax = { -16, 0 } }, { panels.Text(label, 40) })
    end
  elseif label then
    parts[#parts + 1] = panels.Box("Label", RectTransform { anchorMin = { 0, 0 }, anchorMax = { 1, 1 },
      offsetMin = { 0, 10 }, offsetMax = { 0, 0 } }, { panels.Text(label, 40) })
  end
  for _, part in ipairs(extra or {}) do parts[#parts + 1] = part end
  return panels.Box(name, rect, parts)
end

-- A round button that only holds an icon.
function panels.IconButton(name, rect, icon, color, extra)
  local parts = {
    Image { sprite = "slab", type = "Sliced", color = color or panels.colors.dusk },
    Button {},
    panels.Icon("Icon", RectTransform { anchorMin = { 0, 0 }, anchorMax = { 1, 1 }, offsetMin = { 20, 28 },
                                        offsetMax = { -20, -18 } }, icon),
  }
  for _, part in ipairs(extra or {}) do parts[#parts + 1] = part end
  return panels.Box(name, rect, parts)
end

-- A card with a light rim, for menus.
function panels.Card(name, rect, parts)
  local list = { Image { sprite = "round", type = "Sliced", color = panels.colors.card },
                 panels.Box("Rim", panels.Fill(), { panels.Shape("frame", panels.colors.cardEdge) }) }
  for _, part in ipairs(parts or {}) do list[#list + 1] = part end
  return panels.Box(name, rect, list)
end

-- A rounded plate behind a counter or a bar, with an icon at its left end.
function panels.Plate(name, rect, icon, parts)
  local list = { panels.Shape("pill", panels.colors.card) }
  if icon then list[#list + 1] = panels.Icon("Icon", panels.Place({ 60, 60 }, { 14, 0 }, "left"), icon) end
  for _, part in ipairs(parts or {}) do list[#list + 1] = part end
  return panels.Box(name, rect, list)
end

-- A hint that bobs to catch the eye.
function panels.Hint(name, rect, text)
  return panels.Box(name, rect, {
    panels.Shape("round", "#fdf6e3", 1.5),
    TweenPlayer { kind = "MoveLocal", to = { 0, 14, 0 }, relative = true, duration = 0.6, ease = "InOutSine",
                  loops = -1, loopType = "Yoyo" },
    panels.Label("Txt", panels.Fill(12), text, 28, "#24343b"),
  })
end

return panels
