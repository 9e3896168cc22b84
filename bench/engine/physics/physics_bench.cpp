/*
 * Times the trigger step for 200 swaying capsules among 20 boxes, then a ray cast through the
 * scene as those steps left it. Objects start at random places in a 60 x 60 square.
 */
#include "engine/base/random.h"
#include "engine/physics/physics.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "support/bench.h"

namespace wolf::bench {
namespace {

Vector3 Anywhere() { return {Random::Range(-30.0f, 30.0f), 0, Random::Range(-30.0f, 30.0f)}; }

// 200 moving capsules among 20 trigger boxes: one fixed step of pairs, and one ray cast.
void MeasureTriggers() {
  std::vector<Ref<Transform>> movers;
  for (int i = 0; i < 200; ++i) {
    const auto object = SceneObject::Create("Wolf");
    object->transform().SetPosition(Anywhere());
    object->AddComponent<CapsuleCollider>();
    movers.emplace_back(&object->transform());
  }
  for (int i = 0; i < 20; ++i) {
    const auto zone = SceneObject::Create("Bush");
    zone->transform().SetPosition(Anywhere());
    const auto box = zone->AddComponent<BoxCollider>();
    box->SetSize({4, 2, 4});
    box->isTrigger = true;
  }
  int frame = 0;
  Report("physics.200_colliders_step",
         Measure([&] {
           ++frame;
           // The sine changes sign about every 63 steps, so a capsule sways over some 4 units (0.1
           // * 2 / 0.05) instead of drifting away from the boxes.
           for (const auto& mover : movers)
             mover->SetPosition(mover->position() + Vector3(std::sin(frame * 0.05f), 0, 0) * 0.1f);
           Physics::StepTriggers();
         }) * 1e3,
         "ms");
  // Starting at x = -40 with a length of 100, the ray ends at x = 60 and crosses the whole square.
  Report("physics.raycast", Measure([] { Physics::Raycast({{-40, 0.5f, 0}, {1, 0, 0}}, 100); }) * 1e6, "us");
}

const Group kTriggers{"physics.triggers", &MeasureTriggers};

}  // namespace
}  // namespace wolf::bench
