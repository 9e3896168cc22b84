/*
 * Describes the authored skeleton format to the type system and turns it into a pose that can be
 * drawn. The Skeleton constructor resolves bone and slot names to indices, then takes the setup
 * pose. After that, callers change the bones' local values and call UpdateWorldTransform, which
 * must follow each such change before the world transforms are read. The pose points into its
 * SkeletonData, so the data must outlive it and its lists must not be resized meanwhile.
 */
#include "ui_behaviours/scene/skeleton_data.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/error.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<BoneData, SlotData, RegionAttachment, SkinData, BoneTimeline, SkeletonAnimation,
                    SkeletonData>
    kTypes;

constexpr float kRadians = std::numbers::pi_v<float> / 180;

}  // namespace

void BoneData::Describe(TypeBuilder<BoneData>& type) {
  type.Field("name", &BoneData::name, kAuthored)
      .Field("parent", &BoneData::parent, kAuthored)
      .Field("x", &BoneData::x, kAuthored)
      .Field("y", &BoneData::y, kAuthored)
      .Field("rotation", &BoneData::rotation, kAuthored)
      .Field("scaleX", &BoneData::scaleX, kAuthored)
      .Field("scaleY", &BoneData::scaleY, kAuthored);
}

void SlotData::Describe(TypeBuilder<SlotData>& type) {
  type.Field("name", &SlotData::name, kAuthored)
      .Field("bone", &SlotData::bone, kAuthored)
      .Field("attachment", &SlotData::attachment, kAuthored);
}

void RegionAttachment::Describe(TypeBuilder<RegionAttachment>& type) {
  type.Field("slot", &RegionAttachment::slot, kAuthored)
      .Field("name", &RegionAttachment::name, kAuthored)
      .Field("x", &RegionAttachment::x, kAuthored)
      .Field("y", &RegionAttachment::y, kAuthored)
      .Field("rotation", &RegionAttachment::rotation, kAuthored)
      .Field("width", &RegionAttachment::width, kAuthored)
      .Field("height", &RegionAttachment::height, kAuthored)
      .Field("uv", &RegionAttachment::uv, kAuthored);
}

void SkinData::Describe(TypeBuilder<SkinData>& type) {
  type.Field("name", &SkinData::name, kAuthored).Field("attachments", &SkinData::attachments, kAuthored);
}

void BoneTimeline::Describe(TypeBuilder<BoneTimeline>& type) {
  type.Field("bone", &BoneTimeline::bone, kAuthored)
      .Field("property", &BoneTimeline::property, kAuthored)
      .Field("curve", &BoneTimeline::curve, kAuthored);
}

void SkeletonAnimation::Describe(TypeBuilder<SkeletonAnimation>& type) {
  type.Field("name", &SkeletonAnimation::name, kAuthored)
      .Field("duration", &SkeletonAnimation::duration, kAuthored)
      .Field("timelines", &SkeletonAnimation::timelines, kAuthored);
}

// The authored duration can lengthen an animation but not cut it: with duration 0 and keys at 0,
// 0.5 and 1 the result is 1. It takes the last key of a curve as its latest, so keys are expected
// in time order.
float SkeletonAnimation::Duration() const {
  float longest = duration;
  for (const BoneTimeline& timeline : timelines) {
    // An empty curve has no last key to read.
    if (!timeline.curve.keys().empty()) longest = std::max(longest, timeline.curve.keys().back().time);
  }
  return longest;
}

void SkeletonData::Describe(TypeBuilder<SkeletonData, Asset>& type) {
  type.Field("bones", &SkeletonData::bones, kAuthored)
      .Field("slots", &SkeletonData::slots, kAuthored)
      .Field("skins", &SkeletonData::skins, kAuthored)
      .Field("animations", &SkeletonData::animations, kAuthored);
}

// A linear search in which the first of equal names wins. The pointer leads into the list itself
// and is valid until the list is changed.
template <class T>
static const T* FindNamed(const std::vector<T>& list, const std::string& name) {
  const auto found = std::ranges::find(list, name, &T::name);
  return found == list.end() ? nullptr : &*found;
}

const BoneData* SkeletonData::FindBone(const std::string& name) const { return FindNamed(bones, name); }
const SkinData* SkeletonData::FindSkin(const std::string& name) const { return FindNamed(skins, name); }
const SkeletonAnimation* SkeletonData::FindAnimation(const std::string& name) const {
  return FindNamed(animations, name);
}

// Scales first, then rotates, then moves. With 90 degrees, scaleX 2 and scaleY 1, the point (1, 0)
// becomes (2, 0), then (0, 2), and then gets x and y added.
Affine Affine::Of(float x, float y, float degrees, float scaleX, float scaleY) {
  const float cos = std::cos(degrees * kRadians);
  const float sin = std::sin(degrees * kRadians);
  return {cos * scaleX, -sin * scaleY, sin * scaleX, cos * scaleY, x, y};
}

// The product applies the right-hand transform first, so a parent's world transform goes on the
// left and the child's local one on the right.
Affine Affine::operator*(const Affine& l) const {
  return {a * l.a + b * l.c, a * l.b + b * l.d,        c * l.a + d * l.c,
          c * l.b + d * l.d, a * l.tx + b * l.ty + tx, c * l.tx + d * l.ty + ty};
}

// The angle of the transformed x axis, which is (a, c), between -180 and 180. A positive scaleX
// cancels out; a negative one turns the result by half a turn.
float Affine::rotation() const { return std::atan2(c, a) / kRadians; }

Skeleton::Skeleton(const SkeletonData& data) : data_(&data) {
  for (const BoneData& bone : data.bones) {
    int parent = -1;
    if (!bone.parent.empty()) {
      // Searches only the bones added so far, so a parent's index is always lower than its
      // child's. UpdateWorldTransform relies on this.
      const auto found =
          std::ranges::find_if(bones_, [&](const Bone& b) { return b.data->name == bone.parent; });
      if (found == bones_.end())
        throw Error("skeleton {}: the bone {} comes before its parent {}", data.name(), bone.name,
                    bone.parent);
      parent = static_cast<int>(found - bones_.begin());
    }
    // The zeros and ones are placeholders until SetToSetupPose below fills in the real values.
    bones_.push_back({&bone, parent, 0, 0, 0, 1, 1, {}});
  }
  for (const SlotData& slot : data.slots) {
    const auto found = std::ranges::find_if(bones_, [&](const Bone& b) { return b.data->name == slot.bone; });
    if (found == bones_.end())
      throw Error("skeleton {}: the slot {} has no bone {}", data.name(), slot.name, slot.bone);
    slots_.push_back({&slot, static_cast<int>(found - bones_.begin()), {}});
  }
  SetToSetupPose();
  UpdateWorldTransform();
}

Skeleton::Bone* Skeleton::FindBone(const std::string& name) {
  const auto found = std::ranges::find_if(bones_, [&](const Bone& b) { return b.data->name == name; });
  return found == bones_.end() ? nullptr : &*found;
}

void Skeleton::SetToSetupPose() {
  for (Bone& bone : bones_) {
    bone.x = bone.data->x, bone.y = bone.data->y, bone.rotation = bone.data->rotation;
    bone.scaleX = bone.data->scaleX, bone.scaleY = bone.data->scaleY;
  }
  SetSlotsToSetupPose();
}

// Separate from the bones, so that attachments can be reset after a change of skin without
// disturbing the current pose.
void Skeleton::SetSlotsToSetupPose() {
  for (Slot& slot : slots_) slot.attachment = slot.data->attachment;
}

// One pass is enough because parents come first. With a root at (10, 0) turned by 90 degrees, a
// child at local (0, 40) lands at (-30, 0).
void Skeleton::UpdateWorldTransform() {
  for (Bone& bone : bones_) {
    const Affine local = Affine::Of(bone.x, bone.y, bone.rotation, bone.scaleX, bone.scaleY);
    bone.world = bone.parent < 0 ? local : bones_[bone.parent].world * local;
  }
}

// Looks in the chosen skin first and then in "default", for each attachment separately, so a skin
// may hold just the parts that differ. Both slot and name must match, and the first match in a
// skin wins.
const RegionAttachment* Skeleton::Attachment(const Slot& slot) const {
  if (slot.attachment.empty()) return nullptr;
  const auto in = [&](const SkinData* skin) -> const RegionAttachment* {
    if (!skin) return nullptr;
    for (const RegionAttachment& attachment : skin->attachments) {
      if (attachment.slot == slot.data->name && attachment.name == slot.attachment) return &attachment;
    }
    return nullptr;
  };
  if (const RegionAttachment* found = in(skin_.get())) return found;
  return in(data_->FindSkin("default"));
}

}  // namespace wolf
