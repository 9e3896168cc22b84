/*
 * Times two per-frame engine steps under load: advancing 100 animators and advancing 1,000 tweens.
 * Each measuring function builds its scene objects first and hands Measure a lambda with just the
 * step under test, so that the set-up stays out of the figure.
 */
#include "engine/anim/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "support/bench.h"

namespace wolf::bench {
namespace {

constexpr int kAnimals = 100;
constexpr int kBones = 12;

// 100 animals of 12 bones, each cross-fading between two looping clips that turn every bone.
void MeasureAnimators() {
  // The keys run from -swing to swing and back, so the first and last values are equal and the
  // loop closes without a jump.
  const auto clip = [](float swing) {
    std::vector<CurveBinding> curves;
    for (int bone = 0; bone < kBones; ++bone)
      curves.push_back({"Bone" + std::to_string(bone), "rotation.x",
                        AnimationCurve({{0, -swing}, {0.5f, swing}, {1, -swing}})});
    auto made = Make<AnimationClip>();
    made->loop = true;
    made->SetCurves(std::move(curves));
    return made;
  };
  const auto controller = Make<AnimatorController>();
  controller->states = {{.name = "Walk", .clip = clip(20)}, {.name = "Run", .clip = clip(40)}};
  std::vector<Ref<Animator>> animators;
  for (int i = 0; i < kAnimals; ++i) {
    const auto animal = SceneObject::Create("Deer");
    // The children carry the names that the curves use, Bone0 to Bone11.
    for (int bone = 0; bone < kBones; ++bone)
      SceneObject::Create("Bone" + std::to_string(bone), &animal->transform());
    animators.push_back(animal->AddComponent<Animator>());
    animators.back()->SetController(controller);
  }
  int frame = 0;
  Report("anim.100_animators_frame", Measure([&] {
                                       // Frame 30 leaves 30 % 60 = 30 and fades to Run, frame 60
                                       // leaves 0 and fades to Walk. The counter lives outside the
                                       // lambda, so that the alternation carries on from run to
                                       // run.
                                       if (++frame % 30 == 0) {
                                         for (const auto& animator : animators)
                                           animator->CrossFadeInFixedTime(frame % 60 ? "Run" : "Walk", 0.25f);
                                       }
                                       Animator::StepAll();
                                     }) * 1e3,
         "ms");
}

// 1,000 tweens running at once.
void MeasureTweens() {
  const auto rock = SceneObject::Create("Rock");
  float sink = 0;
  for (int i = 0; i < 1000; ++i) Tween::Float(rock, 0, 1, 1e6f, [&sink](float value) { sink += value; });
  Report("tween.1000_step", Measure([] { Tween::StepAll(); }) * 1e3, "ms");
}

const Group kAnimators{"anim.animators", &MeasureAnimators};
const Group kTweens{"tween.step", &MeasureTweens};

}  // namespace
}  // namespace wolf::bench
