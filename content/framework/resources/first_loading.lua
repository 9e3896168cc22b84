return Scene {
  Object { name = "Main Camera", tag = "MainCamera" },
}
