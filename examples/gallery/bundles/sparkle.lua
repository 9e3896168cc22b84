-- A small effect for the placeholders: a star that bursts out, turns and pulses while it is shown.
return Object {
  RectTransform { sizeDelta = { 110, 110 } },
  TXImage { sprite = "star", color = { 1, 0.86, 0.4, 1 } },
  ScaleAnimation { from = { 0.3, 0.3, 1 }, to = { 1.1, 1.1, 1 }, duration = 0.5, isAutoPlay = true,
                   isLoop = true, tweenType = "PingPong" },
  RotateAnimation { from = { 0, 0, 0 }, to = { 0, 0, 72 }, duration = 1.2, isAutoPlay = true, isLoop = true },
}
