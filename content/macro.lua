-- Run before any other script: the switches that a build gives its scripts.
GAME_NAME = "Wolfpack"
-- The host sets RELEASE to true after this file; a development build may read it first.
RELEASE = false
SHOW_FPS = false
-- Where the launcher looks for updates: addresses of published data folders, separated by commas or
-- blanks. Empty: the game plays what it ships with. wolfpack-pack --macro UPDATE_HOSTS=... sets it.
UPDATE_HOSTS = ""
