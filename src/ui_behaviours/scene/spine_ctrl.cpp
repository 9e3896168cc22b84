/*
 * Gives scripts one control over a skeleton graphic: skins, bone followers, playback and tint.
 * Methods that need the skeleton call Init first, which builds it once; the others work on the
 * graphic or its data directly. PlayAnim and Sample share StartTrack and differ in looping and in
 * the state's time scale.
 */
#include "ui_behaviours/scene/spine_ctrl.h"

#include "engine/base/error.h"
#include "engine/scene/scene_object.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {
const RegisterTypes<SpineCtrl> kTypes;
}

void SpineCtrl::Describe(TypeBuilder<SpineCtrl, Component>& type) {
  type.Field("spine", &SpineCtrl::spine, kAuthored | kScript)
      .Method("Init", &SpineCtrl::Init)
      .Method("CombineSkin", &SpineCtrl::CombineSkin)
      .Method("HasBone", &SpineCtrl::HasBone)
      .Method("GetBoneFollower", &SpineCtrl::GetBoneFollower)
      .Method("PlayAnim", &SpineCtrl::PlayAnim)
      .Method("Sample", &SpineCtrl::Sample)
      .Method("ClearAnim", &SpineCtrl::ClearAnim)
      .Method("SetTimeScale", &SpineCtrl::SetTimeScale)
      .Method("GetDuration", &SpineCtrl::GetDuration)
      .Method("SetColor", &SpineCtrl::SetColor);
}

SkeletonGraphic& SpineCtrl::graphic() const {
  if (!spine) throw Error("SpineCtrl on {} has no skeleton graphic", object().path());
  return *spine;
}

// Rebuilds the graphic even if it already has a skeleton, so what it was playing is lost. The flag
// is set last, so a call that threw is tried again next time.
void SpineCtrl::Init() {
  if (init) return;
  graphic().Initialize(true);
  if (!spine->skeleton()) throw Error("SpineCtrl on {}: the graphic has no skeleton data", object().path());
  init = true;
}

// Merges the named skins into one, skipping unknown names. The lookup takes the first match, so if
// two skins fill the same slot and name, the one listed earlier wins.
void SpineCtrl::CombineSkin(const std::vector<std::string>& skinNames) {
  Init();
  auto combined = std::make_shared<SkinData>();
  combined->name = "combined";
  for (const std::string& name : skinNames) {
    if (const SkinData* skin = spine->skeletonDataAsset->FindSkin(name))
      combined->attachments.insert(combined->attachments.end(), skin->attachments.begin(),
                                   skin->attachments.end());
  }
  spine->skeleton()->SetSkin(std::move(combined));
  // Resets the attachments but keeps the bones' pose, so a playing animation does not jump.
  spine->skeleton()->SetSlotsToSetupPose();
  spine->SetVerticesDirty();
}

bool SpineCtrl::HasBone(const std::string& boneName) {
  Init();
  return spine->skeleton()->FindBone(boneName) != nullptr;
}

Ref<BoneFollowerGraphic> SpineCtrl::GetBoneFollower(const std::string& boneName) {
  Init();
  // An entry whose reference has become empty is not returned; a new follower replaces it below.
  if (const auto cached = boneMap.find(boneName); cached != boneMap.end() && cached->second)
    return cached->second;
  if (!spine->skeleton()->FindBone(boneName)) return nullptr;
  const Ref<SceneObject> holder = SceneObject::Create(boneName);
  holder->AddComponent<RectTransform>();
  // Follow writes local coordinates in the graphic's space, so the holder must sit directly under
  // it.
  holder->transform().SetParent(&spine->transform(), false);
  Ref<BoneFollowerGraphic> follower = holder->AddComponent<BoneFollowerGraphic>();
  follower->skeletonGraphic = spine;
  follower->boneName = boneName;
  // Places the object now rather than at its first LateUpdate.
  follower->Follow();
  boneMap[boneName] = follower;
  return follower;
}

// Shows the pose at time t at once, without waiting for the graphic's next update. Throws for an
// unknown name, before the old track is replaced.
Ref<TrackEntry> SpineCtrl::StartTrack(const std::string& name, bool loop, float t, float stateScale) {
  Init();
  SkeletonAnimationState& state = spine->animationState();
  Ref<TrackEntry> entry = state.SetAnimation(*spine->skeletonDataAsset, name, loop);
  entry->trackTime = t;
  state.Update(0);
  state.Apply(*spine->skeleton());
  spine->skeleton()->UpdateWorldTransform();
  spine->SetVerticesDirty();
  // Belongs to the state, not the entry, so it stays until the next StartTrack sets it. Zero
  // freezes a sampled pose, and PlayAnim's 1 lets time run again.
  state.timeScale = stateScale;
  return entry;
}

Ref<TrackEntry> SpineCtrl::PlayAnim(const std::string& name, bool loop, float t) {
  return StartTrack(name, loop, t, 1);
}

// Does not loop, so t is clamped: 3 on an animation of 2 seconds shows its end.
void SpineCtrl::Sample(const std::string& name, float t) { StartTrack(name, false, t, 0); }

// Does nothing without a graphic. The bones return to their setup pose at the graphic's next
// update, when Apply finds no track.
void SpineCtrl::ClearAnim() {
  if (spine) spine->animationState().SetEmptyAnimation();
}

// Sets the graphic's scale, which multiplies the state's, so it outlasts PlayAnim and cannot
// unfreeze a sample.
void SpineCtrl::SetTimeScale(float timeScale) { graphic().timeScale = timeScale; }

// Reads the data asset directly, so it needs no Init and leaves playback untouched.
float SpineCtrl::GetDuration(const std::string& name) const {
  const SkeletonGraphic& shown = graphic();
  const SkeletonAnimation* animation =
      shown.skeletonDataAsset ? shown.skeletonDataAsset->FindAnimation(name) : nullptr;
  if (!animation) throw Error("SpineCtrl.GetDuration: there is no animation {}", name);
  return animation->Duration();
}

void SpineCtrl::SetColor(const Color& color) { graphic().SetColor(color); }

}  // namespace wolf
