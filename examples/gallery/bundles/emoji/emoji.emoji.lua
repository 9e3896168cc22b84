-- The pictures of the emoji that the encoder knows, by their encoded names.
return EmojiSprites { family = "Noto Color Emoji", size = 48 }
