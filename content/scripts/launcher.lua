-- The first module: the Lua host runs it once the SDKs have reported, after the macro file.
local config = AppConfig.instance
local version = config and config.version or "unknown"
local ok, channel = pcall(AppConfig.GetChannel)
if not ok then
  channel = "unknown"
end

print(string.format("launcher: %s %s on channel %s%s", GAME_NAME or "game", version, tostring(channel),
  RELEASE and "" or " (development)"))
