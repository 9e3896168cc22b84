return {
  -- What any application on this framework needs: the boot scene, shaders, fonts, the UI root.
  include = { "framework", "engine" },
  scenes = { "first_loading" },
  -- Written to ver.txt, where the scripts read which store the game was built for.
  channel = "desktop",
}
