-- A short yelp.
return SoundRecipe { rate = 22050, volume = 0.5, seed = 21, notes = {
  { wave = "triangle", from = 790, to = 460, seconds = 0.18, attack = 0.01, release = 0.08 },
  { wave = "sine", at = 0.02, from = 1580, to = 860, seconds = 0.14, release = 0.07, volume = 0.3 },
} }
