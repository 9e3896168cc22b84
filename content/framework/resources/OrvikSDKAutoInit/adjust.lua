-- Install attribution starts first, so that it sees the game from its start. An empty token takes the
-- build's own.
return OrvikSDK_AdjustAutoInit { order = 1, ANDROID_APP_TOKEN = "", IOS_APP_TOKEN = "" }
