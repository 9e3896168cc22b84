return {
  -- What any application on this framework needs: the boot scene, shaders, fonts, the UI root.
  include = { "framework", "engine" },
  scenes = { "first_loading" },
}
