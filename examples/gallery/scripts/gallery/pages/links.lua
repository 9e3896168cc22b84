-- Link text that answers taps, rich text with pictures, and emoji typed by users.
local Page = {}

function Page.Build(page, ui)
  local links = ui.Card(page, "Links", 0, 270, 500, 240)
  local link = ui.Node("link", links, 0, -10, 440, 110):AddComponent(UrlText)
  link.fontSize = 24
  link.color = ui.colors.white
  link.alignment = Engine.TextAnchor.MiddleCenter
  link.text = "Read the <url=rules>hunting rules</url> or ask the <url=elder>pack elder</url>."
  local answer = ui.Caption(links, "tap a link", 0, -85, 440)
  link.OnClick = function(value) answer.text = "link: " .. value end

  local pictures = ui.Card(page, "Pictures in text", 0, 20, 500, 220)
  local rich = ui.Node("rich", pictures, 0, -15, 440, 120):AddComponent(RichText)
  rich.fontSize = 30
  rich.color = ui.colors.white
  rich.alignment = Engine.TextAnchor.MiddleCenter
  rich.richText = "Follow the ≙paw≙ tracks to the ≙star,6≙"

  local typed = ui.Card(page, "Emoji as users type them", 0, -230, 500, 240)
  local input = ui.Node("typed", typed, 0, -15, 440, 130):AddComponent(EmojiInputRichText)
  input.fontSize = 28
  input.color = ui.colors.white
  input.alignment = Engine.TextAnchor.MiddleCenter
  input.text = "Great hunt 🐺🌕 see you ❤ ≙paw≙ stays text"
end

return Page
