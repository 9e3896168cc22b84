-- A falling swish as a panel closes.
return SoundRecipe { rate = 22050, volume = 0.4, seed = 7, notes = {
  { wave = "noise", seconds = 0.2, attack = 0.03, release = 0.15, volume = 0.25 },
  { wave = "sine", at = 0, from = 700, to = 330, seconds = 0.2, release = 0.1 },
} }
