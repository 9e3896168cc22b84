-- The root of the scripts' panels: eight layers, drawn in this order, below two groups. Each panel
-- template carries a UIAutoPath that names its layer; on a tall screen panels go into each layer's
-- generated "Adjust" child, which leaves a band free at the top. There is one root for the whole run: it
-- stays across scene loads, until a restart clears the kept objects.
local function Fill(name, ...)
  return Object { name = name,
    RectTransform { anchorMin = { 0, 0 }, anchorMax = { 1, 1 }, sizeDelta = { 0, 0 } }, ... }
end

return Object {
  name = "UIRoot",
  RectTransform {},
  Canvas { sortingOrder = 5 },  -- Under the gameplay's panels, whose menus cover the screen.
  CanvasScaler { uiScaleMode = "ScaleWithScreenSize", referenceResolution = { 750, 1500 },
                 matchWidthOrHeight = 0 },
  GraphicRaycaster {},
  UIAutoRoot { adjustRatio = 2, canvasHeight = 1500 },
  StaticSceneGameObject {},
  Fill("LayerBottom", Fill("BgUI"), Fill("BasicUI"), Fill("MainUI")),
  Fill("LayerTop", Fill("PopupUI"), Fill("UpPopupUI"), Fill("TipsUI"), Fill("LoadingUI"), Fill("VeryTopUI")),
}
