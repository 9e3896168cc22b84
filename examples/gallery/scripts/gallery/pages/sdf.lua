-- Distance-field text stays sharp at any size, with its own outline and shadow; and a bitmap font.
local Page = {}

function Page.Build(page, ui)
  local card = ui.Card(page, "Distance-field text", 0, 125, 500, 560)
  -- Each label gets its text once the font is there: setting the text checks it against the font.
  local labels, texts = {}, {}
  local y = 186
  for _, size in ipairs({ 16, 28, 48, 96 }) do
    labels[#labels + 1] = ui.Label(card, "", 0, y, 460, size * 1.4, size, ui.colors.white)
    texts[#labels] = "Howl " .. size
    y = y - size * 1.4 - 16
  end
  local fancy = ui.Label(card, "", 0, -190, 460, 90, 64, Engine.Color(1, 0.93, 0.7, 1))
  fancy.isOutLine = true
  fancy.outLineDistance = Engine.Vector2(2.5, 0)
  fancy.outLineColor = Engine.Color(0.45, 0.18, 0.05, 1)
  fancy.isShadow = true
  fancy.shadowDistance = Engine.Vector2(4, -4)
  fancy.shadowColor = Engine.Color(0, 0, 0, 0.5)
  labels[#labels + 1] = fancy
  texts[#labels] = "Moonrise"
  ui.Load("title", function(font)
    for index, label in ipairs(labels) do
      if Engine.IsAlive(label) then
        label.sdfFont = font
        label.text = texts[index]
      end
    end
  end)

  local bitmap = ui.Card(page, "Bitmap font", 0, -280, 500, 190)
  ui.Load("digits", function(table)
    ui.Load("digits_sprite", function(atlas)
      if not Engine.IsAlive(bitmap) then return end
      local holder = ui.Node("digits", bitmap, 0, -20, 440, 80)
      local font = holder:AddComponent(BitmapTextFont)
      font.font = table
      font.fontAtlas = atlas
      local text = holder:AddComponent(BitmapText)
      text.fontSize = 48
      text.alignment = Engine.TextAnchor.MiddleCenter
      text.color = Engine.Color(0.55, 0.85, 1, 1)
      text.text = "12:45 x3 +250"
      text.m_bitmapFont = font
    end)
  end)
end

return Page
