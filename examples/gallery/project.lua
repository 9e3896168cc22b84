return {
  -- The kit's gallery: one page per family of components, built by scripts/launcher.lua.
  include = { "../../content/framework", "../../content/engine" },
  scenes = { "first_loading" },
  channel = "desktop",
}
