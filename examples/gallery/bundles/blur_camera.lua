-- A camera that draws the gallery's page, with the blur that goes behind pop-ups. The blur is a scene
-- component; scripts reach it by its name "blur" and switch it on and off.
return Object {
  position = { 0, 0, -10 },
  Camera { orthographic = true, orthographicSize = 5, backgroundColor = { 0.16, 0.2, 0.3, 1 } },
  GaussianBlur { enabled = false, BlurRadius = 1.5, downSample = 2, iteration = 3 },
  ReferGameObjects { names = { "blur" }, monos = { ref(".", "GaussianBlur") } },
}
