-- A card with a greeting and a button. The mediator names what the script reaches; the open animation
-- grows the card when the panel opens.
return Object {
  name = "HelloPanel",
  RectTransform { anchorMin = { 0, 0 }, anchorMax = { 1, 1 }, sizeDelta = { 0, 0 } },
  UIAutoPath { uiRoot = "MainUI", uiLayer = 100 },
  Mediator { names = { "Greeting", "Button" }, monos = { ref("Card/Greeting", "TText"), ref("Card/Button", "TButton") } },
  Object { name = "Open", MediatorOpenAnim { monos = { ref("../Card", "ScaleAnimation") } } },

  Object { name = "Card",
    RectTransform { sizeDelta = { 600, 420 } },
    Image { color = "#f4ead5" },
    ScaleAnimation { from = { 0.6, 0.6, 1 }, to = { 1, 1, 1 }, duration = 0.3 },
    Object { name = "Greeting",
      RectTransform { sizeDelta = { 560, 120 }, anchoredPosition = { 0, 80 } },
      TText { text = "Hello, pack!", fontSize = 56, color = "#2b3a4a", alignment = "MiddleCenter", raycastTarget = false } },
    Object { name = "Button",
      RectTransform { sizeDelta = { 320, 110 }, anchoredPosition = { 0, -90 } },
      Image { color = "#e0913a" },
      TButton { label = "./Label" },
      Object { name = "Label",
        RectTransform { anchorMin = { 0, 0 }, anchorMax = { 1, 1 }, sizeDelta = { 0, 0 } },
        TText { text = "Howl", fontSize = 44, color = "#ffffff", alignment = "MiddleCenter", raycastTarget = false } } },
  },
}
