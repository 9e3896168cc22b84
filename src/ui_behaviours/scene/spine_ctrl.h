#pragma once

#include <map>
#include <string>
#include <vector>

#include "ui_behaviours/scene/skeleton_graphic.h"

namespace wolf {

// What scripts do with a skeleton graphic: skins, bones, followers and animations on track 0.
class SpineCtrl : public Component {
 public:
  static void Describe(TypeBuilder<SpineCtrl, Component>& type);

  void Init();  // Once: builds the graphic's skeleton anew.
  // A skin "combined" of every named skin the data has; the others are skipped.
  void CombineSkin(const std::vector<std::string>& skinNames);
  bool HasBone(const std::string& boneName);
  // One follower object per bone name, made under the graphic; null for a bone that does not exist.
  Ref<BoneFollowerGraphic> GetBoneFollower(const std::string& boneName);
  Ref<TrackEntry> PlayAnim(const std::string& name, bool loop, float t);
  void Sample(const std::string& name, float t);  // Holds the pose at t seconds.
  void ClearAnim();
  void SetTimeScale(float timeScale);                // The graphic's own.
  float GetDuration(const std::string& name) const;  // The animation must exist.
  void SetColor(const Color& color);

  Ref<SkeletonGraphic> spine;
  std::map<std::string, Ref<BoneFollowerGraphic>> boneMap;
  bool init = false;

 private:
  SkeletonGraphic& graphic() const;
  Ref<TrackEntry> StartTrack(const std::string& name, bool loop, float t, float stateScale);
};

}  // namespace wolf
