-- Sharp at every size: drawn from distances to the glyphs' edges.
return SDFFontSource { family = "Quicksand", pointSize = 32, spread = 6 }
