-- A bleat that falls away, and the thud of the body.
return SoundRecipe { rate = 22050, volume = 0.55, seed = 30, notes = {
  { wave = "triangle", from = 620, to = 380, seconds = 0.35, attack = 0.02, release = 0.15, volume = 0.6 },
  { wave = "sine", at = 0.05, from = 1240, to = 700, seconds = 0.25, release = 0.12, volume = 0.2 },
  { wave = "sine", at = 0.55, from = 90, to = 45, seconds = 0.2, release = 0.15, volume = 0.8 },
  { wave = "noise", at = 0.55, seconds = 0.12, release = 0.1, volume = 0.3 },
} }
