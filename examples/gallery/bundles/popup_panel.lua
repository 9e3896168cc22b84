-- A pop-up for the PopupUI layer: it grows in and fades in when it opens, and shrinks away when it
-- closes, with a sound at each end. The close sound plays as the close animation starts.
local paper, ink, amber = { 0.96, 0.93, 0.87, 1 }, { 0.22, 0.16, 0.12, 1 }, { 0.88, 0.51, 0.23, 1 }

local function Text(name, text, y, height, size)
  return Object { name = name, RectTransform { anchoredPosition = { 0, y }, sizeDelta = { 500, height } },
    TText { text = text, fontSize = size, color = ink, alignment = "MiddleCenter" } }
end

local function Button(name, caption, x, ...)
  return Object { name = name, RectTransform { anchoredPosition = { x, -220 }, sizeDelta = { 220, 84 } },
    TXImage { sprite = "panel", type = "Sliced", color = amber }, TButton { label = "./label" }, ...,
    Object { name = "label", RectTransform { sizeDelta = { 200, 70 } },
      TText { text = caption, fontSize = 30, color = ink, alignment = "MiddleCenter" } } }
end

local tweens = { ref("Card", "ScaleAnimation"), ref("Card", "AlphaAnimation") }

return Object {
  RectTransform { anchorMin = { 0, 0 }, anchorMax = { 1, 1 }, sizeDelta = { 0, 0 } },
  UIAutoPath { uiRoot = "PopupUI", uiLayer = 100 },
  Mediator {},
  -- The close animation takes one sound hook, set by the click sound on the panel itself; the open sound
  -- sits on the shade, where it finds no close animation to claim.
  PlaySound { trigger = "OnDisable", audioClip = "close" },
  Object { name = "Shade", RectTransform { anchorMin = { 0, 0 }, anchorMax = { 1, 1 }, sizeDelta = { 0, 0 } },
    Image { color = { 0.05, 0.06, 0.1, 0.35 } }, PlaySound { trigger = "OnEnable", audioClip = "open" } },
  Object { name = "Card", RectTransform { sizeDelta = { 600, 620 } },
    TXImage { sprite = "panel", type = "Sliced", color = paper }, CanvasGroup {},
    ScaleAnimation { from = { 0.6, 0.6, 1 }, to = { 1, 1, 1 }, duration = 0.3 },
    AlphaAnimation { from = 0, to = 1, duration = 0.25 },
    Text("title", "The hunt is on", 220, 70, 40),
    Object { name = "wolf", RectTransform { anchoredPosition = { 0, 60 }, sizeDelta = { 180, 180 } },
      TXImage { sprite = "wolf" } },
    Text("body", "", -90, 90, 26),
    -- Button clicks sound on a channel of their own, apart from the panel's one-shots.
    Button("close", "Close", -125, PlaySound { audioClip = "click", stopPrev = true, channel = 2 }),
    Button("dispose", "Dispose", 125, PlaySound { audioClip = "click", stopPrev = true, channel = 2 }),
  },
  Object { name = "Anims", MediatorOpenAnim { monos = tweens }, MediatorCloseAnim { monos = tweens } },
}
