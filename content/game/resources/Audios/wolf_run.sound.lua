-- Paws on the ground, four to a stride, looped while the leader runs.
local notes = {}
for i = 0, 3 do
  notes[#notes + 1] = { wave = "noise", at = i * 0.105, seconds = 0.05, attack = 0.005, release = 0.04, volume = 0.5 - (i % 2) * 0.15 }
  notes[#notes + 1] = { wave = "sine", at = i * 0.105, from = 120, to = 70, seconds = 0.05, release = 0.04, volume = 0.35 }
end
return SoundRecipe { rate = 22050, volume = 0.5, seed = 3, notes = notes }
