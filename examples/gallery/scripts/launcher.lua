-- The gallery starts here: one page per family of components, picked with the tabs on top. A build
-- packed with GALLERY_PAGE set opens on that page, on its shelf.
Gallery = require("gallery.main")
Gallery.Start(GALLERY_PAGE)
