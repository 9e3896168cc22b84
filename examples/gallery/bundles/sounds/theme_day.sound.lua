-- The day tune: a bright arpeggio in C major, four bars twice over, eight seconds that loop.
local bars = { { 262, 330, 392, 523 }, { 294, 349, 440, 587 }, { 330, 392, 494, 659 }, { 294, 392, 494, 587 } }
local notes, beat = {}, 0.25
for round = 0, 1 do
  for bar, tones in ipairs(bars) do
    for step, hertz in ipairs(tones) do
      local at = round * 4 + (bar - 1) + (step - 1) * beat
      notes[#notes + 1] = { wave = "triangle", at = at, hertz = hertz, seconds = 0.4, attack = 0.02, release = 0.25 }
    end
  end
end
return SoundRecipe { rate = 22050, volume = 0.45, seed = 11, notes = notes }
