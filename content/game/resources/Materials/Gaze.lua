-- The cone on the ground that shows where a stealth deer looks.
return Material { shader = "Unlit/Transparent", colors = { _Color = "#fff0b080" } }
