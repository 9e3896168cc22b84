-- Scene 0: the start-up reads the atlas table and the update manifest, then starts the SDKs and the
-- scripts. The soft restart comes back here.
return Scene {
  Object {
    name = "Main Camera", tag = "MainCamera", position = { 0, 1, -10 },
    Camera { backgroundColor = "#1c2a30" },  -- The dusk of the loading screen.
  },
  Object { name = "Start-up", Begin {} },
}
