-- Analytics start before the scripts, which report from their first line on.
return OrvikSDK_GameAnalyticsAutoInit { order = 2 }
