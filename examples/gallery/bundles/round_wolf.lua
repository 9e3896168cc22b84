-- A wolf portrait cut round by a self mask: the mask's alpha is stretched over the drawn image.
return Object {
  RectTransform { sizeDelta = { 96, 96 } },
  TXImage { sprite = "wolf", selfMask = "masks" },
}
