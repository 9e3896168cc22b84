-- QR codes made at run time: a plain code, one scaled to fill a size, and one stamped onto a picture.
local Page = {}

local texts = { "https://wolfpack.example/den", "The pack hunts at dawn.", "狼群在黎明狩猎" }

function Page.Build(page, ui)
  local status = ui.Status(page, "pick a text: the codes are made from it")
  local card = ui.Card(page, "Codes of a text", 0, 170, 500, 430)
  local plain = ui.Node("plain", card, -120, 40, 200, 200):AddComponent(TRawImage)
  local sized = ui.Node("sized", card, 120, 40, 200, 200):AddComponent(TRawImage)
  ui.Caption(card, "200 x 200", -120, -72, 200)
  ui.Caption(card, "filling 120 x 120", 120, -72, 200)
  local shown = ui.Label(card, "", 0, -115, 460, 30, 17, ui.colors.amber)

  local stamp = ui.Card(page, "Stamped onto a picture", 0, -210, 500, 310)
  local stamped = ui.Node("stamped", stamp, 0, -15, 230, 230):AddComponent(TRawImage)
  local background

  local function Make(text)
    plain.texture = QRCodeTool.CreateQRCode(text)
    sized.texture = QRCodeTool.CreateQRCode(text, 120, 120)
    -- Into the card's white field, which spans 53 to 203 across and 16 to 166 up.
    if background then stamped.texture = QRCodeTool.CreateTex(text, background, 64, 27, 128, 128) end
    shown.text = text
    status.text = "codes made for the text above"
  end
  for index, text in ipairs(texts) do
    ui.Button(card, "text_" .. index, "Text " .. index, -160 + (index - 1) * 160, -165, 140)
      .onClick:AddListener(function() Make(text) end)
  end
  ui.Load("postcard", function(texture)
    if not Engine.IsAlive(stamp) then return end
    background = texture
    Make(texts[1])
  end)
  Make(texts[1])
end

return Page
