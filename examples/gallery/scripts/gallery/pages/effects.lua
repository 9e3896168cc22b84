-- The text component's passes on the toolkit's text: outline, shadow, gradient, lines, tail cuts,
-- columns and a counting number.
local Page = {}

function Page.Build(page, ui)
  local card = ui.Card(page, "Text effects", 0, 20, 500, 840)
  local y = 340
  local function Sample(caption, configure)
    local label = ui.Label(card, "Wolves hunt together", 0, y, 440, 44, 28, ui.colors.white)
    configure(label)
    label:SetAllDirty()
    ui.Caption(card, caption, 0, y - 32, 440)
    y = y - 84
    return label
  end
  Sample("outline", function(text)
    text.isOutLine = true
    text.outLineDistance = Engine.Vector2(2, 2)
    text.outLineColor = Engine.Color(0.3, 0.18, 0.1, 1)
  end)
  Sample("shadow", function(text)
    text.isShadow = true
    text.shadowDistance = Engine.Vector2(3, -3)
    text.shadowColor = Engine.Color(0, 0, 0, 0.6)
  end)
  Sample("gradient", function(text)
    text.colorType = TTextColorType.Gradient
    text.gradientTopColor = Engine.Color(1, 0.95, 0.6, 1)
    text.gradientBottomColor = ui.colors.amber
  end)
  Sample("underline and strike line", function(text)
    text.isUnderLine = true
    text.isStrickLine = true
    text.strickLineColor = Engine.Color(0.9, 0.2, 0.2, 1)
  end)
  local cut = Sample("tail cut", function(text)
    text.isTailCut = true
    text.horizontalOverflow = Engine.HorizontalWrapMode.Overflow
  end)
  cut.transform.sizeDelta = Engine.Vector2(220, 44)
  cut.text = "The pack follows the old trail"
  local wrapped = Sample("wrapped tail cut", function(text) text.isWrapTailCut = true end)
  wrapped.transform.sizeDelta = Engine.Vector2(300, 44)
  wrapped.fontSize = 20
  wrapped.text = "The pack follows the old trail over the ridge and down to the river"
  local columns = Sample("columns", function(text)
    text.isRevert = true
    text.xGap = 30
    text.fontSize = 20
  end)
  columns.transform.sizeDelta = Engine.Vector2(440, 44)
  columns.text = "北\n风\n吹\n雪\n狼\n群\n归"
  local counter = Sample("number tween", function(text) text.color = Engine.Color(1, 0.85, 0.4, 1) end)
  counter:TweenIntWithFormat("{0} deer", 0, 250, 2)
end

return Page
