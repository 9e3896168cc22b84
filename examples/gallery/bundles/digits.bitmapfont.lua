return BitmapFontSource { family = "Quicksand", pointSize = 40, characters = "0123456789+-x:." }
