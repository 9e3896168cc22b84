-- Every model's material: the colour is in the mesh's vertices, the facets come from its normals.
return Material { shader = "Lit", colors = { _Color = "#ffffff" } }
