-- A grunt and the blow.
return SoundRecipe { rate = 22050, volume = 0.6, seed = 51, notes = {
  { wave = "saw", from = 90, to = 55, seconds = 0.35, attack = 0.05, release = 0.2, volume = 0.45 },
  { wave = "noise", at = 0.5, seconds = 0.15, release = 0.12, volume = 0.45 },
  { wave = "sine", at = 0.5, from = 80, to = 40, seconds = 0.2, release = 0.15, volume = 0.6 },
} }
