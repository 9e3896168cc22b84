-- The den button's slab, sliced.
return { padding = 2, borders = { den_button_night = { 40, 40, 40, 48 } } }
