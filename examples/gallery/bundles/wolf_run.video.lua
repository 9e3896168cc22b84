-- The video page's film: a wolf running home under a rising moon, drawn and encoded when packed.
return VideoRecipe {
  width = 320, height = 400, fps = 24, seconds = 4, quality = 50,
  sky = { "#1b2140", "#d9785a" },
  layers = {
    { shape = "stars", color = "#fff6dc", count = 46, seed = 7, above = 230 },
    { shape = "disc", color = "#f6ecc8", radius = 24, glow = 34, from = { 78, 250 }, to = { 112, 322 } },
    { shape = "hills", color = "#4d4170", base = 176, height = 22, wavelength = 260, speed = 10 },
    { shape = "hills", color = "#30294f", base = 128, height = 18, wavelength = 170, speed = 28, phase = 60 },
    { shape = "hills", color = "#1a1730", base = 70, height = 5, wavelength = 420, speed = 70 },
    { shape = "wolf", color = "#0e0c1c", size = 100, strides = 2.4, from = { -70, 70 }, to = { 390, 72 } },
  },
}
