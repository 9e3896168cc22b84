-- The night tune: a slow figure in A minor over a low drone, eight seconds that loop.
local bars = { { 220, 262, 330 }, { 196, 247, 294 }, { 175, 220, 262 }, { 165, 208, 247 } }
local notes, beat = {}, 1 / 3
for round = 0, 1 do
  for bar, tones in ipairs(bars) do
    local start = round * 4 + (bar - 1)
    notes[#notes + 1] = { wave = "sine", at = start, hertz = tones[1] / 2, seconds = 1, attack = 0.1, release = 0.3, volume = 0.5 }
    for step, hertz in ipairs(tones) do
      notes[#notes + 1] = { wave = "sine", at = start + (step - 1) * beat, hertz = hertz, seconds = 0.55, attack = 0.03, release = 0.35 }
    end
  end
end
return SoundRecipe { rate = 22050, volume = 0.5, seed = 13, notes = notes }
