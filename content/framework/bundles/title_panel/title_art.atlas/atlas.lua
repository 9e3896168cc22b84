-- The title's pictures: the dusk sky is stretched over the screen, the button is sliced. The pictures
-- that are stretched to their place (sky, stars, hills, pines) are drawn at 95% of the size that their
-- drawing is laid out in: no screen shows the difference, and the page is 1024 x 512 rather than 1024 x
-- 1024, half the memory and half the decoding at start.
return { padding = 2, borders = { title_button = { 40, 40, 40, 48 }, title_pill = { 30, 30, 30, 30 } } }
