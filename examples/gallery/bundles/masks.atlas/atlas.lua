-- One picture with no padding, so that the texture is the picture: a self mask samples the whole of it.
return { padding = 0 }
