#include "engine/scene/component.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene_object.h"
#include "support/bench.h"
#include "ui_kit/animation/transform_tweens.h"

namespace wolf::bench {
namespace {

constexpr float kFrame = 1.0f / 60;

// Playing tweens of the kinds that panels carry, looping so that every frame applies a value.
void MeasureTweens() {
  constexpr int kCount = 1'000;
  const auto root = SceneObject::Create("Panel");
  for (int i = 0; i < kCount; ++i) {
    const auto object = SceneObject::Create("Item", &root->transform());
    TTweenAnimation* tween = nullptr;
    switch (i % 3) {
      case 0:
        tween = object->AddComponent<ScaleAnimation>();
        break;
      case 1:
        tween = object->AddComponent<LineAnimation>();
        break;
      default:
        tween = object->AddComponent<RotateAnimation>();
        break;
    }
    tween->isLoop = true;
    tween->tweenType = TweenPlayType::kPingPong;
    tween->duration = 0.3f + 0.001f * static_cast<float>(i);
    tween->Play();
  }
  const auto frame = [] { Frame::Step(kFrame); };
  for (int i = 0; i < 120; ++i) frame();  // Warm: every list has grown to its size.

  const auto frames = [&] {
    for (int i = 0; i < 60; ++i) frame();
  };
  Report("animation.tweens_1000_playing", Measure(frame) * 1e3, "ms/frame");
  // The tweens step in the update pass; the rest of the frame belongs to other systems.
  Report("animation.tweens_1000_update_allocations", static_cast<double>(CountAllocations([] {
           for (int i = 0; i < 60; ++i) Component::RunUpdates();
         })),
         "per 60 passes");
  Report("animation.tweens_1000_frame_allocations", static_cast<double>(CountAllocations(frames)),
         "per 60 frames");

  // The same frame with no animation at all, for what the tweens add.
  Destroy(root);
  frame();
  Report("animation.empty_frame", Measure(frame) * 1e6, "us/frame");
  Report("animation.empty_frame_allocations", static_cast<double>(CountAllocations(frames)), "per 60 frames");
}

const Group kTweens{"animation.tweens", &MeasureTweens};

}  // namespace
}  // namespace wolf::bench
