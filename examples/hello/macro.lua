-- Run before any other script: the switches that a build gives its scripts.
GAME_NAME = "Hello"
RELEASE = false
