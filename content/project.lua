return {
  -- What any application on this framework needs: the boot scene, shaders, fonts, the UI root.
  include = { "framework", "engine", "game" },
  scenes = { "first_loading", "loading_scene", "start_scene", "forest_scene", "desert_scene", "snow_scene" },
  -- Written to ver.txt, where the scripts read which store the game was built for.
  channel = "desktop",
}
