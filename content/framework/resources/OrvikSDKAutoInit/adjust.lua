-- Install attribution starts first, so that it sees the whole session. An empty token takes the
-- build's own.
return OrvikSDK_AdjustAutoInit { order = 1, ANDROID_APP_TOKEN = "", IOS_APP_TOKEN = "" }
