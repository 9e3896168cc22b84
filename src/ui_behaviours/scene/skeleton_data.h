#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/curve.h"
#include "engine/base/math.h"
#include "engine/types/object.h"

// A small 2D skeleton format of our own, as content writes it:
//
//   return SkeletonData {
//     bones = { { name = "root" }, { name = "head", parent = "root", y = 40, rotation = 0 } },
//     slots = { { name = "face", bone = "head", attachment = "face" } },   -- in drawing order
//     skins = { { name = "default", attachments = {
//       { slot = "face", name = "face", width = 30, height = 30, uv = { 0, 0, 0.5, 1 } } } } },
//     animations = { { name = "nod", timelines = {
//       { bone = "head", property = "rotation", curve = { keys = { { 0, 0 }, { 0.5, 20 }, { 1, 0 } } } } } }
//       },
//   }
//
// Bones are given parents first. A timeline's property is "x", "y", "rotation" (degrees), "scaleX" or
// "scaleY"; its value replaces the setup value while the animation plays.
namespace wolf {

struct BoneData {
  static void Describe(TypeBuilder<BoneData>& type);
  std::string name, parent;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SlotData {
  static void Describe(TypeBuilder<SlotData>& type);
  std::string name, bone, attachment;  // The attachment shown in the setup pose; empty for none.
};

// A textured quad around (x, y) in its bone's space; `uv` is (u0, v0, u1, v1) of the graphic's texture.
struct RegionAttachment {
  static void Describe(TypeBuilder<RegionAttachment>& type);
  RegionAttachment() = default;
  RegionAttachment(const RegionAttachment&) = default;
  RegionAttachment(RegionAttachment&&) noexcept = default;
  RegionAttachment& operator=(const RegionAttachment&) = default;
  RegionAttachment& operator=(RegionAttachment&&) noexcept = default;
  std::string slot, name;
  float x = 0, y = 0, rotation = 0, width = 0, height = 0;
  Vector4 uv{0, 0, 1, 1};
};

struct SkinData {
  static void Describe(TypeBuilder<SkinData>& type);
  std::string name;
  std::vector<RegionAttachment> attachments;
};

struct BoneTimeline {
  static void Describe(TypeBuilder<BoneTimeline>& type);
  std::string bone, property;
  AnimationCurve curve;  // Of seconds.
};

struct SkeletonAnimation {
  static void Describe(TypeBuilder<SkeletonAnimation>& type);
  std::string name;
  float duration = 0;  // At least the last key's time.
  std::vector<BoneTimeline> timelines;
  float Duration() const;
};

class SkeletonData : public Asset {
 public:
  static void Describe(TypeBuilder<SkeletonData, Asset>& type);

  const BoneData* FindBone(const std::string& name) const;
  const SkinData* FindSkin(const std::string& name) const;
  const SkeletonAnimation* FindAnimation(const std::string& name) const;

  std::vector<BoneData> bones;
  std::vector<SlotData> slots;
  std::vector<SkinData> skins;
  std::vector<SkeletonAnimation> animations;
};

// A 2D affine transform: x' = a x + b y + tx, y' = c x + d y + ty.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  static Affine Of(float x, float y, float degrees, float scaleX, float scaleY);
  Affine operator*(const Affine& local) const;
  Vector2 Apply(Vector2 point) const {
    return {a * point.x + b * point.y + tx, c * point.x + d * point.y + ty};
  }
  float rotation() const;  // Degrees.
};

// A pose of a SkeletonData: bones with their current local values and world transforms (in the
// skeleton's space), slots with the attachment they show, and the skin they take it from.
class Skeleton {
 public:
  struct Bone {
    const BoneData* data;
    int parent;  // -1 for a root.
    float x, y, rotation, scaleX, scaleY;
    Affine world;
  };
  struct Slot {
    const SlotData* data;
    int bone;
    std::string attachment;
  };

  explicit Skeleton(const SkeletonData& data);
  const SkeletonData& data() const { return *data_; }
  Bone* FindBone(const std::string& name);
  std::vector<Bone>& bones() { return bones_; }
  const std::vector<Slot>& slots() const { return slots_; }

  void SetToSetupPose();  // Bones and slots.
  void SetSlotsToSetupPose();
  void UpdateWorldTransform();
  // The skin that attachments come from; null leaves only the skin named "default".
  void SetSkin(std::shared_ptr<const SkinData> skin) { skin_ = std::move(skin); }
  const SkinData* skin() const { return skin_.get(); }
  const RegionAttachment* Attachment(const Slot& slot) const;  // Null when it shows none.

 private:
  const SkeletonData* data_;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
  std::shared_ptr<const SkinData> skin_;
};

}  // namespace wolf
