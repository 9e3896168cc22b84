-- The way between scenes: its LoadScene component puts up the loading panel and loads the next scene.
return Scene {
  Object { name = "Main Camera", tag = "MainCamera", Camera { backgroundColor = "#1c2a30" } },
  Object { name = "Loader", LoadScene {} },
}
