-- The bear's roar: a low growl that swells and breaks.
return SoundRecipe { rate = 22050, volume = 0.6, seed = 40, notes = {
  { wave = "saw", from = 70, to = 110, seconds = 0.6, attack = 0.2, release = 0.1, volume = 0.5 },
  { wave = "saw", at = 0.6, from = 110, to = 60, seconds = 0.8, release = 0.5, volume = 0.5 },
  { wave = "noise", at = 0.1, seconds = 1.2, attack = 0.3, release = 0.6, volume = 0.25 },
} }
