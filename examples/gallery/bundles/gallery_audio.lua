-- The gallery's sound service: a manager with its clips, as a scene would carry it.
return Object {
  AudioManager {},
  AudioClipPrefab { audioClips = { "click", "open", "close", "locked", "theme_day", "theme_night" } },
}
