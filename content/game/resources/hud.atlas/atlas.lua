-- The panels' shapes are white so that an image's colour tints them; icons keep their own colours.
-- Borders are left, bottom, right, top, in pixels, for sliced images.
return { padding = 2, borders = {
  round = { 34, 34, 34, 34 },
  slab = { 34, 44, 34, 34 },
  pill = { 30, 30, 30, 30 },
  frame = { 34, 34, 34, 34 },
} }
