-- A snarl and a snap of the jaws, pitched differently for each of the seven bites.
return SoundRecipe { rate = 22050, volume = 0.55, seed = 14, notes = {
  { wave = "saw", from = 222, to = 143, seconds = 0.22, attack = 0.02, release = 0.1, volume = 0.35 },
  { wave = "noise", at = 0.02, seconds = 0.2, attack = 0.02, release = 0.12, volume = 0.3 },
  { wave = "square", at = 0.2, from = 1140, to = 300, seconds = 0.05, release = 0.04, volume = 0.25 },
  { wave = "noise", at = 0.2, seconds = 0.06, release = 0.05, volume = 0.5 },
} }
