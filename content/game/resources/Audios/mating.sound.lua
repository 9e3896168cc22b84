-- Two soft rising howls, one answering the other.
return SoundRecipe { rate = 22050, volume = 0.5, seed = 8, notes = {
  { wave = "sine", from = 330, to = 520, seconds = 0.7, attack = 0.12, release = 0.3, volume = 0.5 },
  { wave = "sine", at = 0.05, from = 660, to = 1040, seconds = 0.6, attack = 0.12, release = 0.3, volume = 0.12 },
  { wave = "sine", at = 0.8, from = 392, to = 600, seconds = 0.8, attack = 0.15, release = 0.35, volume = 0.45 },
  { wave = "triangle", at = 0.8, from = 196, to = 300, seconds = 0.8, attack = 0.15, release = 0.35, volume = 0.1 },
} }
