-- The den's way into the stealth hunt: a button under the food counter, on the UI root's basic layer,
-- which fades in when the den is shown. It has no close animation, so that it is gone in the frame in
-- which the den is. The den's own level select covers it when it opens.

return Object {
  name = "DenPanel",
  RectTransform { anchorMin = { 0, 0 }, anchorMax = { 1, 1 }, sizeDelta = { 0, 0 } },
  UIAutoPath { uiRoot = "BasicUI", uiLayer = 100 },
  Mediator { names = { "Stalk" }, monos = { ref("Stalk", "TButton") } },
  AudioClipPrefab { audioClips = { "sd_btn_common_small" } },

  Object { name = "Stalk",
    RectTransform { anchorMin = { 0, 1 }, anchorMax = { 0, 1 }, pivot = { 0, 1 }, sizeDelta = { 300, 110 },
                    anchoredPosition = { 56, -196 } },
    CanvasGroup {},
    AlphaAnimation { from = 0, to = 1, duration = 0.3 },
    TXImage { sprite = "den_button_night", type = "Sliced" },
    TButton { label = "./Label" },
    ButtonScale { from = { 1, 1, 1 }, to = { 0.92, 0.92, 1 }, headTime = 0.08, tailTime = 0.12 },
    PlaySound {},
    Object { name = "Label",
      RectTransform { anchorMin = { 0, 0 }, anchorMax = { 1, 1 }, offsetMin = { 0, 12 }, offsetMax = { 0, 0 } },
      TText { text = "Stealth hunt", fontSize = 38, color = "#fdf6e3", alignment = "MiddleCenter",
              fontStyle = "Bold", raycastTarget = false } },
  },
  Object { name = "Open", MediatorOpenAnim { monos = { ref("../Stalk", "AlphaAnimation") } } },
}
