-- The meshes of the den's wolves, one set for each look.
return Assets(require("den_pack").meshes())
