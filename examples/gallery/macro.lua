-- Run before any other script: the switches that a build gives its scripts.
GAME_NAME = "Wolfpack gallery"
-- The host sets RELEASE to true after this file; a development build may read it first.
RELEASE = false
SHOW_FPS = false
