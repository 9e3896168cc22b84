return {
  -- The game itself: the hunting scenes, the stealth hunt, the animals, their clips and sounds. Packed
  -- with the framework it runs on, it also stands alone for trying the levels.
  include = { "../framework", "../engine" },
  scenes = { "first_loading", "loading_scene", "start_scene", "forest_scene", "desert_scene", "snow_scene" },
}
