-- Social login is needed only once a player asks to log in; it starts last.
return OrvikSDK_FaceBookAutoInit { order = 3 }
