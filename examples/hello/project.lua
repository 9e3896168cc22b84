-- A first scripted panel: the framework's start-up, one panel and one script.
return {
  include = { "../../content/framework", "../../content/engine" },
  scenes = { "first_loading" },
  channel = "desktop",
}
