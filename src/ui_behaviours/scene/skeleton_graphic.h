#pragma once

#include <memory>
#include <optional>

#include "ui_behaviours/scene/skeleton_data.h"
#include "ui_kit/graphics/kit_graphics.h"

namespace wolf {

// What plays on track 0 of an animation state.
class TrackEntry : public Object {
 public:
  static void Describe(TypeBuilder<TrackEntry, Object>& type);
  const SkeletonAnimation* animation = nullptr;  // Held by the skeleton data.
  std::string animationName;
  bool loop = false;
  float trackTime = 0;  // Seconds into the animation.
  float timeScale = 1;
  float duration() const { return animation ? animation->Duration() : 0; }
};

// Plays one animation at a time, on track 0.
class SkeletonAnimationState {
 public:
  // Throws for an animation the data lacks.
  Ref<TrackEntry> SetAnimation(const SkeletonData& data, const std::string& name, bool loop);
  void SetEmptyAnimation() { current = nullptr; }
  void Update(float seconds);
  // Poses the bones: the setup values, replaced by the current animation's where it has timelines.
  void Apply(Skeleton& skeleton) const;

  Ref<TrackEntry> current;
  float timeScale = 1;
};

// A skeleton drawn as a UI graphic: every slot's attachment is a quad of the texture, in the
// graphic's own space (one unit a canvas unit). It advances its animation in the frame's update, by
// the game's time times its own `timeScale`.
class SkeletonGraphic : public TRawImage {
 public:
  static void Describe(TypeBuilder<SkeletonGraphic, TRawImage>& type);

  // Builds the skeleton and the state anew (with `overwrite`, or when there is none yet).
  void Initialize(bool overwrite);
  Skeleton* skeleton() const { return skeleton_.get(); }
  SkeletonAnimationState& animationState() { return state_; }

  Ref<SkeletonData> skeletonDataAsset;
  std::string initialSkinName;
  std::string startingAnimation;
  bool startingLoop = true;
  float timeScale = 1;

 protected:
  void Update() override;
  void OnPopulateMesh(VertexHelper& vertices) override;

 private:
  std::unique_ptr<Skeleton> skeleton_;
  SkeletonAnimationState state_;
};

// Keeps its object, a child of a skeleton graphic, on one bone: its place and its turn.
class BoneFollowerGraphic : public Component {
 public:
  static void Describe(TypeBuilder<BoneFollowerGraphic, Component>& type);
  void Follow();

  Ref<SkeletonGraphic> skeletonGraphic;
  std::string boneName;

 protected:
  void LateUpdate() override { Follow(); }
};

}  // namespace wolf
