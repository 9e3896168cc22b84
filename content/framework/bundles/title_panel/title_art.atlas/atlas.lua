-- The title's pictures: the dusk sky is stretched over the screen, the button is sliced.
return { padding = 2, borders = { title_button = { 40, 40, 40, 48 }, title_pill = { 30, 30, 30, 30 } } }
