-- The tap of a button: a short wooden knock with a bright tick on top.
return SoundRecipe { rate = 22050, volume = 0.6, seed = 3, notes = {
  { wave = "triangle", from = 520, to = 260, seconds = 0.07, attack = 0.003, release = 0.05, volume = 0.7 },
  { wave = "sine", at = 0, from = 1560, to = 1180, seconds = 0.035, release = 0.025, volume = 0.25 },
  { wave = "noise", at = 0, seconds = 0.02, release = 0.015, volume = 0.15 },
} }
