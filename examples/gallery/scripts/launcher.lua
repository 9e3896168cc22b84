-- The gallery starts here: one page per family of the kit's components, picked with the tabs on top.
Gallery = require("gallery.main")
Gallery.Start()
