-- The title: a dusk over the pines where a wolf howls at the moon, the game's name, the way into the
-- game and the version. It sits on the UI root's main layer; its mediator fades it in while the name
-- settles and the button pops up, and plays the same tweens backward when it closes.
--
-- Units are the UI root's, 750 wide; the screen is 1333 high at 9:16 and 1667 at 9:20, so the picture
-- is placed by fractions of the height, the moon hangs from the top, and the sky reaches past the top,
-- into the band that a tall screen leaves free.

local cream = "#fdf6e3"

local function Rect(anchor, size, at, pivot)
  return RectTransform { anchorMin = anchor, anchorMax = anchor, pivot = pivot or anchor, sizeDelta = size,
                         anchoredPosition = at or { 0, 0 } }
end

-- A strip as wide as the screen between two heights, in fractions of the screen's: on a tall screen the
-- land rises with the sky.
local function Strip(bottom, top)
  return RectTransform { anchorMin = { 0, bottom }, anchorMax = { 1, top }, sizeDelta = { 0, 0 } }
end

local function Picture(name, rect, sprite, parts)
  local object = { name = name, rect, TXImage { sprite = sprite, raycastTarget = false } }
  for _, part in ipairs(parts or {}) do object[#object + 1] = part end
  return Object(object)
end

local function Label(name, rect, text, size, parts)
  local object = { name = name, rect,
    TText { text = text, fontSize = size, color = cream, alignment = "MiddleCenter", fontStyle = "Bold",
            raycastTarget = false } }
  for _, part in ipairs(parts or {}) do object[#object + 1] = part end
  return Object(object)
end

-- The tweens that open the panel, which the close plays backward.
local function Tweens()
  return { ref("..", "AlphaAnimation"), ref("../Name", "ScaleAnimation"), ref("../Tagline", "AlphaAnimation"),
           ref("../Play", "ScaleAnimation") }
end

return Object {
  name = "TitlePanel",
  RectTransform { anchorMin = { 0, 0 }, anchorMax = { 1, 1 }, sizeDelta = { 0, 0 } },
  CanvasGroup { alpha = 0 },
  AlphaAnimation { from = 0, to = 1, duration = 0.6 },
  UIAutoPath { uiRoot = "MainUI", uiLayer = 100 },
  -- What the scripts reach by name.
  Mediator { names = { "Name", "Play", "Note", "NoteText" },
             monos = { ref("Name", "TText"), ref("Play", "TButton"), ref("Note"), ref("Note/Text", "TText") } },
  AudioClipPrefab { audioClips = { "sd_btn_common_small" } },

  Picture("Sky", RectTransform { anchorMin = { 0, 0 }, anchorMax = { 1, 1 }, offsetMin = { -8, 0 },
                                 offsetMax = { 8, 300 } }, "title_sky"),
  -- The night breathes: the stars dim and brighten, the moon's glow swells a little, for as long as the
  -- title is shown.
  Picture("Stars", Rect({ 0.5, 1 }, { 750, 600 }, { 0, 60 }), "title_stars",
    { CanvasGroup {}, AlphaAnimation { from = 1, to = 0.45, duration = 2.4, tweenType = "PingPong", isLoop = true,
                                       isAutoPlay = true } }),
  -- High enough that on a screen as wide as a tablet's, where the name stands nearer the top, the disc
  -- keeps clear of the letters, which are of the same cream.
  Picture("Moon", Rect({ 0.5, 1 }, { 380, 380 }, { 200, -140 }, { 0.5, 0.5 }), "title_moon",
    { ScaleAnimation { from = { 1, 1, 1 }, to = { 1.05, 1.05, 1 }, duration = 3, tweenType = "PingPong", isLoop = true,
                       isAutoPlay = true } }),
  Picture("Hills", Strip(0.15, 0.57), "title_hills"),
  Picture("Pines", Strip(0.105, 0.405), "title_pines"),
  -- On a screen as wide as a tablet's the wolf is a little smaller, to stand between the button and the
  -- words.
  Picture("Wolf", Rect({ 0.5, 0.247 }, { 300, 330 }, { -180, 0 }, { 0.5, 0 }), "title_wolf",
    { RatioAdjustScaleSelf { ratioMin = { 3, 4, 0.85 }, ratioMax = { 9, 16, 1 } } }),
  Object { name = "Ground", Strip(0, 0.12), Image { color = "#1c2630", raycastTarget = false } },

  Label("Name", Rect({ 0.5, 0.685 }, { 700, 170 }, { 0, 0 }, { 0.5, 0.5 }), "Wolfpack", 128,
    { ScaleAnimation { from = { 1.2, 1.2, 1 }, to = { 1, 1, 1 }, duration = 0.8 } }),
  -- Hung from the name, so that the two keep their gap on a short screen.
  Label("Tagline", Rect({ 0.5, 0.685 }, { 700, 60 }, { 0, -105 }, { 0.5, 0.5 }), "Lead the pack. Hunt together.", 34,
    { CanvasGroup {}, AlphaAnimation { from = 0, to = 1, delay = 0.3, duration = 0.6 } }),

  -- Placed by a fraction of the height, as the wolf above it is.
  Object { name = "Play", Rect({ 0.5, 0.165 }, { 440, 150 }, { 0, 0 }, { 0.5, 0.5 }),
    TXImage { sprite = "title_button", type = "Sliced" },
    TButton { label = "./Label" },
    ButtonScale { from = { 1, 1, 1 }, to = { 0.92, 0.92, 1 }, headTime = 0.08, tailTime = 0.12 },
    PlaySound {},
    ScaleAnimation { from = { 0.4, 0.4, 1 }, to = { 1, 1, 1 }, delay = 0.25, duration = 0.5 },
    Label("Label", RectTransform { anchorMin = { 0, 0 }, anchorMax = { 1, 1 }, offsetMin = { 0, 14 },
                                   offsetMax = { 0, 0 } }, "Hunt", 64),
  },

  -- Shown when the launcher has something to say about updates.
  Object { name = "Note", active = false, Rect({ 0.5, 0.3 }, { 660, 96 }, { 0, 0 }, { 0.5, 0.5 }),
    TXImage { sprite = "title_pill", type = "Sliced", raycastTarget = false },
    Object { name = "Text",
      RectTransform { anchorMin = { 0, 0 }, anchorMax = { 1, 1 }, offsetMin = { 24, 8 }, offsetMax = { -24, -8 } },
      TText { text = "", fontSize = 26, color = cream, alignment = "MiddleCenter", raycastTarget = false } },
  },

  Object { name = "Open", MediatorOpenAnim { monos = Tweens() } },
  Object { name = "Close", MediatorCloseAnim { monos = Tweens() } },

  Label("Version", Rect({ 0.5, 0 }, { 400, 50 }, { 0, 40 }, { 0.5, 0.5 }), "", 26, { ShowVersionText { label = "." } }),
}
