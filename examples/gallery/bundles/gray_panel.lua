-- A panel that a script turns gray or into an outline: its pictures, card and caption are listed for the
-- gray-out, and its button is made non-interactable meanwhile.
local paper, ink = { 0.96, 0.93, 0.87, 1 }, { 0.22, 0.16, 0.12, 1 }

local function Picture(name, x)
  return Object { name = name, RectTransform { anchoredPosition = { x, 15 }, sizeDelta = { 70, 70 } },
    TXImage { sprite = name } }
end

return Object {
  RectTransform { sizeDelta = { 460, 150 } },
  TXImage { sprite = "panel", type = "Sliced", color = paper },
  UPanelGray { images = { ".", "./wolf", "./paw", "./star", "./caption", "./hunt", "./hunt/label" },
               selectables = { "./hunt" } },
  Picture("wolf", -150), Picture("paw", -50), Picture("star", 50),
  Object { name = "hunt", RectTransform { anchoredPosition = { 150, 15 }, sizeDelta = { 110, 56 } },
    TXImage { sprite = "panel", type = "Sliced", color = { 0.88, 0.51, 0.23, 1 } },
    TButton { label = "./label" },
    Object { name = "label", RectTransform { sizeDelta = { 96, 44 } },
      TText { text = "Hunt", fontSize = 18, color = ink, alignment = "MiddleCenter" } } },
  Object { name = "caption", RectTransform { anchoredPosition = { 0, -50 }, sizeDelta = { 400, 30 } },
    TText { text = "the pack is ready", fontSize = 18, color = ink, alignment = "MiddleCenter" } },
}
