-- The levels' trees, cacti, rocks and bushes: as "Flat", but never between the camera and the wolf
-- (ClearSight tells it where the wolf stands).
return Material { shader = "Scenery", colors = { _Color = "#ffffff" } }
