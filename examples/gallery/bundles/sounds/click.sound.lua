-- A soft wooden tap for buttons.
return SoundRecipe { rate = 22050, volume = 0.5, seed = 3, notes = {
  { wave = "triangle", from = 1200, to = 700, seconds = 0.06, attack = 0.002, release = 0.04 },
} }
