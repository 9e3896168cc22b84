return {
  -- What any application on this framework needs: the boot scene, shaders, fonts, the UI root.
  include = { "framework" },
  scenes = { "first_loading" },
}
