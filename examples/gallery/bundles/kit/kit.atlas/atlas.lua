return { padding = 2, borders = { panel = { 30, 30, 30, 30 } } }
