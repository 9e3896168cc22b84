-- The GM console for development builds: hidden until a press in the top-right corner is held for a
-- second. Its buttons and toggle run the Lua texts written on them, in the module gm_plugin.
local paper, ink, amber, dusk = { 0.96, 0.93, 0.87, 1 }, { 0.22, 0.16, 0.12, 1 }, { 0.88, 0.51, 0.23, 1 },
  { 0.1, 0.12, 0.18, 1 }

local function Text(name, text, x, y, width, height, size, color, ...)
  return Object { name = name, RectTransform { anchoredPosition = { x, y }, sizeDelta = { width, height } },
    TText { text = text, fontSize = size, color = color or ink, alignment = "MiddleCenter" }, ... }
end

local function Button(name, caption, x, y, lua)
  return Object { name = name, RectTransform { anchoredPosition = { x, y }, sizeDelta = { 150, 56 } },
    TXImage { sprite = "panel", type = "Sliced", color = paper }, TButton { label = "./label" },
    GMPluginBtnAction { lua = lua },
    Text("label", caption, 0, 0, 136, 44, 18) }
end

return Object {
  GMPlugin { alg = "gm_console_alg", input = "Canvas/Panel/Input", outPut = "Canvas/Panel/Output" },
  Object { name = "Canvas", active = false,
    RectTransform {},
    Canvas { sortingOrder = 60 },
    CanvasScaler { uiScaleMode = "ScaleWithScreenSize", referenceResolution = { 540, 960 } },
    GraphicRaycaster {},
    Object { name = "Panel", RectTransform { anchoredPosition = { 0, 120 }, sizeDelta = { 520, 420 } },
      TXImage { sprite = "panel", type = "Sliced", color = dusk },
      Text("title", "GM console", 0, 175, 300, 40, 24, paper),
      Object { name = "Input", RectTransform { anchoredPosition = { 0, 110 }, sizeDelta = { 480, 60 } },
        TXImage { sprite = "panel", type = "Sliced", color = paper },
        InputField { textComponent = "./Typed", placeholder = "./Hint", lineType = "MultiLineNewline" },
        Text("Typed", "", 0, 0, 450, 50, 20),
        Text("Hint", "say(1 + 1)", 0, 0, 450, 50, 20, { 0.5, 0.45, 0.4, 1 }) },
      Text("Output", "", 0, 40, 480, 60, 18, amber),
      Button("run", "Run Lua", -165, -30, "GMPlugin.instance:Btn_DoLua()"),
      Button("send", "Send GM", 0, -30, "GMPlugin.instance:Btn_DoChat()"),
      Button("hide", "Hide", 165, -30, "GMPlugin.instance:Hide()"),
      Button("frame", "Frame?", -165, -100, "say('frame ' .. Engine.Time.frameCount)"),
      Object { name = "Switch", RectTransform { anchoredPosition = { 60, -100 }, sizeDelta = { 60, 40 } },
        TXImage { sprite = "panel", type = "Sliced", color = paper },
        Toggle { isOn = false, graphic = "./Check" },
        GMPluginToggleAction { luaInit = "switchedOn = gm_plugin_toggle.isOn",
                               lua = "say('fast hunts: ' .. tostring(value))" },
        Object { name = "Check", RectTransform { sizeDelta = { 36, 36 } }, TXImage { sprite = "paw" } } },
      Text("switch_label", "fast hunts", 170, -100, 160, 40, 18, paper),
      Text("help", "bottom buttons run the Lua written on them", 0, -170, 480, 30, 15, paper),
    },
  },
}
