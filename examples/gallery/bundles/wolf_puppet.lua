-- The wolf puppet as a UI graphic, with the control that scripts drive.
return Object {
  RectTransform { sizeDelta = { 320, 320 } },
  SkeletonGraphic { skeletonDataAsset = "wolf_skeleton", texture = "wolf_parts", initialSkinName = "grey",
                    startingAnimation = "idle", startingLoop = true },
  SpineCtrl { spine = "." },
}
