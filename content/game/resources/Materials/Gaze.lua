-- The cone on the ground that shows where a stealth deer looks.
return Material { shader = "Unlit/Transparent", colors = { _Color = "#ffd84a66" } }
