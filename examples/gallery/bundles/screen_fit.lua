-- Rectangles fitted to the screen's shape: a bar whose height follows the aspect (100 at 16:9 or wider,
-- 150 at 22:10 or taller), a badge that grows on tall screens, and a strip that notched screens move
-- down out of the notch's way.
local amber, moss, paper = { 0.88, 0.51, 0.23, 1 }, { 0.45, 0.62, 0.33, 1 }, { 0.96, 0.93, 0.87, 1 }
return Object {
  RectTransform { sizeDelta = { 460, 160 } },
  Object { name = "bar", RectTransform { anchoredPosition = { -150, 0 }, sizeDelta = { 60, 100 } },
    Image { color = amber }, RatioAdjustHeight {} },
  Object { name = "badge", RectTransform { anchoredPosition = { 0, 0 }, sizeDelta = { 80, 80 } },
    TXImage { sprite = "wolf" }, RatioAdjustScaleSelf { ratioMin = { 9, 16, 1 }, ratioMax = { 10, 22, 1.5 } } },
  Object { name = "strip", RectTransform { anchoredPosition = { 150, 30 }, sizeDelta = { 120, 40 } },
    Image { color = moss }, NotchAdjustPos { offset = { 0, -50 } },
    Object { name = "label", RectTransform { sizeDelta = { 110, 36 } },
      TText { text = "below the notch", fontSize = 14, color = paper, alignment = "MiddleCenter" } } },
}
