/*
 * Plays skeleton animations and draws the result as UI quads. In each update the graphic advances
 * the track time, poses the bones from the timelines, recomputes the world transforms and marks
 * its mesh dirty; OnPopulateMesh later reads those transforms. That order matters, since each step
 * uses the result of the one before. Followers copy a bone's world transform to their own object.
 */
#include "ui_behaviours/scene/skeleton_graphic.h"

#include <cmath>

#include "engine/base/error.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/types/type_builder.h"
#include "engine/ui/vertex_helper.h"

namespace wolf {
namespace {
const RegisterTypes<TrackEntry, SkeletonGraphic, BoneFollowerGraphic> kTypes;
}

void TrackEntry::Describe(TypeBuilder<TrackEntry, Object>& type) {
  type.Field("animationName", &TrackEntry::animationName, kScript | kReadOnly)
      .Field("loop", &TrackEntry::loop, kScript)
      .Field("trackTime", &TrackEntry::trackTime, kScript)
      .Field("timeScale", &TrackEntry::timeScale, kScript)
      .Property("duration", &TrackEntry::duration);
}

Ref<TrackEntry> SkeletonAnimationState::SetAnimation(const SkeletonData& data, const std::string& name,
                                                     bool loop) {
  // Looked up before anything changes, so a failed call leaves the current track playing.
  const SkeletonAnimation* animation = data.FindAnimation(name);
  if (!animation) throw Error("skeleton {} has no animation {}", data.name(), name);
  current = Make<TrackEntry>();
  current->animation = animation;
  current->animationName = name;
  current->loop = loop;
  return current;
}

void SkeletonAnimationState::Update(float seconds) {
  // The scales multiply: 0.1 seconds with a state scale of 2 and an entry scale of 0.5 adds 0.1.
  // The sum is not wrapped here; Apply does that for its own reading.
  if (current) current->trackTime += seconds * timeScale * current->timeScale;
}

void SkeletonAnimationState::Apply(Skeleton& skeleton) const {
  // Every bone starts from its setup values, so nothing lingers from an earlier animation. Slots
  // are left alone, and the caller must update the world transforms afterwards.
  for (Skeleton::Bone& bone : skeleton.bones()) {
    bone.x = bone.data->x, bone.y = bone.data->y, bone.rotation = bone.data->rotation;
    bone.scaleX = bone.data->scaleX, bone.scaleY = bone.data->scaleY;
  }
  if (!current || !current->animation) return;
  const float duration = current->duration();
  float t = current->trackTime;
  // With duration 2, a looping time of 5 reads the curves at 1, and -0.5 reads them at 1.5.
  // Without a loop the time is clamped, so the last pose holds. A zero duration must not reach
  // fmod, which would give NaN.
  if (current->loop && duration > 0) {
    t = std::fmod(t, duration);
    if (t < 0) t += duration;
  } else {
    t = Clamp(t, 0.0f, duration);
  }
  for (const BoneTimeline& timeline : current->animation->timelines) {
    Skeleton::Bone* bone = skeleton.FindBone(timeline.bone);
    // A timeline for a bone that this skeleton lacks is skipped, as is an unknown property below.
    if (!bone) continue;
    const float value = timeline.curve.Evaluate(t);
    if (timeline.property == "x")
      bone->x = value;
    else if (timeline.property == "y")
      bone->y = value;
    else if (timeline.property == "rotation")
      bone->rotation = value;
    else if (timeline.property == "scaleX")
      bone->scaleX = value;
    else if (timeline.property == "scaleY")
      bone->scaleY = value;
  }
}

void SkeletonGraphic::Describe(TypeBuilder<SkeletonGraphic, TRawImage>& type) {
  type.Field("skeletonDataAsset", &SkeletonGraphic::skeletonDataAsset, kAuthored | kScript)
      .Field("initialSkinName", &SkeletonGraphic::initialSkinName, kAuthored | kScript)
      .Field("startingAnimation", &SkeletonGraphic::startingAnimation, kAuthored | kScript)
      .Field("startingLoop", &SkeletonGraphic::startingLoop, kAuthored | kScript)
      .Field("timeScale", &SkeletonGraphic::timeScale, kAuthored | kScript)
      .Method("Initialize", &SkeletonGraphic::Initialize);
}

void SkeletonGraphic::Initialize(bool overwrite) {
  if (skeleton_ && !overwrite) return;
  skeleton_.reset();
  // Drops the playing entry and puts the state's time scale back to 1; the graphic's own timeScale
  // stays.
  state_ = {};
  if (!skeletonDataAsset) return;
  skeleton_ = std::make_unique<Skeleton>(*skeletonDataAsset);
  // The skeleton shares ownership of its skin, so it gets a copy rather than a pointer into the
  // asset. An unknown name leaves just the "default" skin.
  if (const SkinData* skin = skeletonDataAsset->FindSkin(initialSkinName))
    skeleton_->SetSkin(std::make_shared<SkinData>(*skin));
  if (!startingAnimation.empty()) state_.SetAnimation(*skeletonDataAsset, startingAnimation, startingLoop);
  // Posed at once, so that the mesh is right even before the first Update.
  state_.Apply(*skeleton_);
  skeleton_->UpdateWorldTransform();
  SetVerticesDirty();
}

void SkeletonGraphic::Update() {
  // Tried again in each update until a data asset is set.
  if (!skeleton_) Initialize(false);
  if (!skeleton_) return;
  state_.Update(Time::deltaTime() * timeScale);
  state_.Apply(*skeleton_);
  skeleton_->UpdateWorldTransform();
  SetVerticesDirty();
}

void SkeletonGraphic::OnPopulateMesh(VertexHelper& vertices) {
  vertices.Clear();
  if (!skeleton_) return;
  const Color32 tint = Color32::From(color());
  // Slots are added in list order, which makes it the drawing order.
  for (const Skeleton::Slot& slot : skeleton_->slots()) {
    const RegionAttachment* region = skeleton_->Attachment(slot);
    if (!region) continue;
    // Places the region in its bone's space first, then in the skeleton's.
    const Affine place =
        skeleton_->bones()[slot.bone].world * Affine::Of(region->x, region->y, region->rotation, 1, 1);
    // Corners lie half a size from the centre: a width of 30 spans -15 to 15.
    const float w = region->width * 0.5f, h = region->height * 0.5f;
    const Vector4 uv = region->uv;
    // Indices count from the vertices that earlier slots added; the two triangles share the
    // diagonal from the first corner to the third.
    const int first = vertices.currentVertCount();
    vertices.AddVert(Vector3(place.Apply({-w, -h}), 0), tint, {uv.x, uv.y});
    vertices.AddVert(Vector3(place.Apply({-w, h}), 0), tint, {uv.x, uv.w});
    vertices.AddVert(Vector3(place.Apply({w, h}), 0), tint, {uv.z, uv.w});
    vertices.AddVert(Vector3(place.Apply({w, -h}), 0), tint, {uv.z, uv.y});
    vertices.AddTriangle(first, first + 1, first + 2);
    vertices.AddTriangle(first + 2, first + 3, first);
  }
}

void BoneFollowerGraphic::Describe(TypeBuilder<BoneFollowerGraphic, Component>& type) {
  type.Field("skeletonGraphic", &BoneFollowerGraphic::skeletonGraphic, kAuthored | kScript)
      .Field("boneName", &BoneFollowerGraphic::boneName, kAuthored | kScript);
}

// Writes the bone's skeleton-space position as a local one, which fits only a direct child of the
// graphic. The bone's scale is not copied, and with no skeleton or bone the object stays where it
// was.
void BoneFollowerGraphic::Follow() {
  if (!skeletonGraphic || !skeletonGraphic->skeleton()) return;
  const Skeleton::Bone* bone = skeletonGraphic->skeleton()->FindBone(boneName);
  if (!bone) return;
  transform().SetLocalPosition(Vector3(bone->world.tx, bone->world.ty, 0));
  transform().SetLocalEulerAngles(Vector3(0, 0, bone->world.rotation()));
}

}  // namespace wolf
