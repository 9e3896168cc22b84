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

-- A chunky button: a coloured slab with a darker lip under it and a label.
function panels.Button(name, rect, label, color, extra)
  local parts = {
    Image { color = color or panels.colors.amber },
    Button {},
    panels.Box("Lip", RectTransform { anchorMin = { 0, 0 }, anchorMax = { 1, 0 }, pivot = { 0.5, 1 },
                                      sizeDelta = { 0, 10 } },
               { Image { color = "#00000055", raycastTarget = false } }),
  }
  if label then parts[#parts + 1] = panels.Label("Label", panels.Fill(), label, 40) end
  for _, part in ipairs(extra or {}) do parts[#parts + 1] = part end
  return panels.Box(name, rect, parts)
end

-- A card with an edge, for menus.
function panels.Card(name, rect, parts)
  local list = { Image { color = panels.colors.cardEdge } ,
                 panels.Box("Face", panels.Fill(6), { Image { color = panels.colors.card, raycastTarget = false } }) }
  for _, part in ipairs(parts or {}) do list[#list + 1] = part end
  return panels.Box(name, rect, list)
end

-- A hint that bobs to catch the eye.
function panels.Hint(name, rect, text)
  return panels.Box(name, rect, {
    Image { color = "#fdf6e3", raycastTarget = false },
    TweenPlayer { kind = "MoveLocal", to = { 0, 14, 0 }, relative = true, duration = 0.6, ease = "InOutSine",
                  loops = -1, loopType = "Yoyo" },
    panels.Label("Txt", panels.Fill(12), text, 28, "#24343b"),
  })
end

return panels
