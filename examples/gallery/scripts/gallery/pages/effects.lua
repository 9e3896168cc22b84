-- The text component's passes on the toolkit's text: outline, shadow, gradient, lines, tail cuts,
-- columns and a counting number.
local Page = {}

function Page.Build(page, ui)
  local card = ui.Card(page, "Text effects", 0, 0, 500, 800)
  local y = 326
  -- A sample line with its caption below; `extra` makes room for a taller sample.
  local function Sample(caption, configure, extra)
    extra = extra or 0
    local label = ui.Label(card, "Wolves hunt together", 0, y - extra / 2, 440, 44 + extra, 28, ui.colors.white)
    configure(label)
    label:SetAllDirty()
    ui.Caption(card, caption, 0, y - 32 - extra, 440)
    y = y - 82 - extra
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
  -- Two lines show, and the second ends in the dots.
  local wrapped = Sample("wrapped tail cut", function(text) text.isWrapTailCut = true end, 12)
  wrapped.transform.sizeDelta = Engine.Vector2(300, 56)
  wrapped.fontSize = 20
  wrapped.text = "The pack follows the old trail over the ridge and down to the river"
  local counter = Sample("number tween", function(text) text.color = Engine.Color(1, 0.85, 0.4, 1) end)
  counter:TweenIntWithFormat("{0} deer", 0, 250, 2)
  local columns = Sample("columns", function(text)
    text.isRevert = true
    text.xGap = 30
    text.fontSize = 20
    text.verticalOverflow = Engine.VerticalWrapMode.Overflow  -- Every line is laid out, then folded.
    text.alignment = Engine.TextAnchor.UpperCenter
  end, 44)
  -- Three lines to a column; each further column stands xGap to the left.
  columns.transform.sizeDelta = Engine.Vector2(40, 70)
  columns.text = "北\n风\n吹\n雪\n狼\n群\n归"
end

return Page
