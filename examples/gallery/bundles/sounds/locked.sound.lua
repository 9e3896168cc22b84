-- A dull buzz for a button that is locked.
return SoundRecipe { rate = 22050, volume = 0.35, seed = 9, notes = {
  { wave = "square", hertz = 140, seconds = 0.12, attack = 0.005, release = 0.05 },
} }
