-- luacheck's settings for the game's scripts and the macro file: Lua 5.1, with the classes that the
-- system hands to scripts and the switches that the macro file sets.
std = "lua51"
max_line_length = 120
globals = { "GAME_NAME", "RELEASE", "SHOW_FPS", "UPDATE_HOSTS" }
read_globals = {
  -- Scripts may replace the bundle search order.
  AssetBundlePathDefine = { other_fields = true, fields = { loadedPath = { read_only = false } } },
  "AppConfig", "AudioManager", "CryptographHelper", "Engine", "HTTPBreakPointLoader", "HTTPLoader", "Loader",
  "LuaHelper", "Mediator", "UIAutoRoot",
}
