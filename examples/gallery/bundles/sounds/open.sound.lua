-- A rising chirp as a panel opens.
return SoundRecipe { rate = 22050, volume = 0.4, seed = 5, notes = {
  { wave = "sine", from = 420, to = 880, seconds = 0.18, attack = 0.02, release = 0.08 },
} }
