/*
 * Spawns colliders from text, advances the engine by chosen amounts of time and checks which
 * trigger events, overlaps and ray hits result. Listener components append a line to one shared
 * log for each event, and the tests read that log through a helper that empties it, so each check
 * sees just what happened since the previous one. Events arrive when a fixed step runs, so a
 * change to the scene needs a step before its effect can be read. Ray and overlap queries answer
 * directly, without a step.
 */
#include "engine/physics/physics.h"
#include "engine/scene/time.h"
#include "engine/types/type_builder.h"
#include "support/engine_test.h"

namespace wolf::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Shared by all Listener instances, so the order of its lines is the order of the calls across
// objects and not just within one.
std::vector<std::string> heard;

struct Listener : Component, TriggerHandler {
  static void Describe(TypeBuilder<Listener, Component>& type) { type.Script(); }
  void OnTriggerEnter(Collider& other) override {
    heard.push_back(name() + " enter " + other.name());
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit(Collider& other) override { heard.push_back(name() + " exit " + other.name()); }
  // Optional reaction to an entry. It runs after the line is logged, so the entry is on record
  // even if the reaction destroys the other object.
  std::function<void(Collider&)> onEnter;
};

const RegisterTypes<Listener> kTypes;

class PhysicsTest : public EngineTest {
 protected:
  // The exchange returns the lines and leaves the log empty in one go. Calling it twice in a row
  // therefore gives an empty second result.
  static std::vector<std::string> Heard() { return std::exchange(heard, {}); }
  // One fixed step.
  void Tick() { Step(1, Time::kFixedStep); }
};

TEST_F(PhysicsTest, TriggersReportEntryAndExitInTheFixedStep) {
  const auto zone =
      Spawn(R"(Object { name = "Zone", BoxCollider { size = { 2, 2, 2 }, isTrigger = true }, Listener {} })");
  const auto wolf =
      Spawn(R"(Object { name = "Wolf", position = { 5, 0, 0 }, CapsuleCollider {}, Listener {} })");
  Tick();
  EXPECT_THAT(Heard(), IsEmpty());

  // The box ends at x = 1 and the capsule's centre is at 1.4, so the gap to bridge is 0.4.
  wolf->transform().SetPosition({1.4f, 0, 0});  // The capsule's radius reaches into the box.
  // One frame of 0.01 is shorter than a fixed step, and the second one brings the sum far enough
  // for a step to run. Moving the transform alone reports nothing.
  Step(1, 0.01f);
  EXPECT_THAT(Heard(), IsEmpty()) << "no fixed step ran yet";
  Step(1, 0.01f);
  EXPECT_THAT(Heard(), ElementsAre("Zone enter Wolf", "Wolf enter Zone"));
  Tick();
  EXPECT_THAT(Heard(), IsEmpty());

  // Switched off and on around the wolf: an exit for the side that stays, then a new entry.
  zone->SetActive(false);
  // The zone's own listener is inactive along with it, so just the wolf's side hears the exit.
  Tick();
  EXPECT_THAT(Heard(), ElementsAre("Wolf exit Zone"));
  zone->SetActive(true);
  Tick();
  EXPECT_THAT(Heard(), ElementsAre("Zone enter Wolf", "Wolf enter Zone"));

  // The centre stays at 1.4 while the radius falls to a tenth, too little for the gap of 0.4.
  wolf->transform().SetLocalScale(Vector3(0.1f));  // Scale shrinks the capsule out of reach.
  Tick();
  EXPECT_THAT(Heard(), ElementsAre("Zone exit Wolf", "Wolf exit Zone"));
}

TEST_F(PhysicsTest, HandlersMayDestroyWhatTheyHearOf) {
  // The trap's handler runs first and destroys the other object, yet "Rabbit enter Trap" still
  // follows. Destroy must therefore take effect after the pair has been reported to both sides,
  // and the Deer's pair must survive the loss of the Rabbit.
  Spawn(R"(Object { name = "Trap", SphereCollider { radius = 1, isTrigger = true }, Listener {} })")
      ->GetComponent<Listener>()
      ->onEnter = [](Collider& other) { Destroy(&other.object()); };
  Spawn(R"(Object { name = "Rabbit", SphereCollider { radius = 0.5 }, Listener {} })");
  // The centre is 1 away and the radius 0.5, so it reaches into the trap's sphere of radius 1.
  Spawn(R"(Object { name = "Deer", position = { 0, 1, 0 }, SphereCollider { radius = 0.5 }, Listener {} })");
  Tick();
  EXPECT_THAT(Heard(),
              ElementsAre("Trap enter Rabbit", "Rabbit enter Trap", "Trap enter Deer", "Deer enter Trap"));
  Tick();
  EXPECT_THAT(Heard(), IsEmpty()) << "the destroyed hear nothing more, nor does the trap of them";
  EXPECT_FALSE(SceneObject::Find("Rabbit"));
}

TEST_F(PhysicsTest, LayersAndFlagsDecideWhoMeets) {
  Layers::Define(8, "Ghost");
  const auto zone =
      Spawn(R"(Object { name = "Zone", BoxCollider { size = { 4, 4, 4 }, isTrigger = true }, Listener {} })");
  // Neither the ghost nor the rock has a Listener, so the log holds the zone's side of each pair
  // alone.
  const auto ghost = Spawn(R"(Object { name = "Ghost", layer = "Ghost", SphereCollider {} })");
  const auto rock = Spawn(R"(Object { name = "Rock", SphereCollider {} })");
  Physics::IgnoreLayerCollision(0, 8);
  // Asked with the layers swapped: the rule belongs to the pair, not to an order.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 0));
  Tick();
  EXPECT_THAT(Heard(), ElementsAre("Zone enter Rock"));

  // Both changes land before the same step. The ghost was never reported as entered, so it gets no
  // exit, while the rock does.
  ghost->SetLayer(0);
  zone->GetComponent<BoxCollider>()->isTrigger = false;  // Two solid colliders report nothing.
  Tick();
  EXPECT_THAT(Heard(), ElementsAre("Zone exit Rock"));
  zone->GetComponent<BoxCollider>()->isTrigger = true;
  Tick();
  EXPECT_THAT(Heard(), ElementsAre("Zone enter Ghost", "Zone enter Rock"));
  // Layers fit the 32 bits of a mask, so 31 is the last valid index.
  EXPECT_THROW(Physics::IgnoreLayerCollision(0, 32), Error);
  // The zone covers the origin too, but it is a trigger again and kIgnore leaves it out. The ghost
  // counts because it now sits on layer 0.
  EXPECT_THAT(Physics::OverlapSphere({0, 0, 0}, 0.1f, LayerMask::Only(0), TriggerQuery::kIgnore),
              ElementsAre(ghost->GetComponent<Collider>(), rock->GetComponent<Collider>()));
}

TEST_F(PhysicsTest, RaysFindTheNearestColliderOfTheirLayers) {
  Layers::Define(9, "Water");
  Spawn(R"(
    Object { name = "Near", position = { 0, 0, 5 }, rotation = { 0, 45, 0 }, BoxCollider { size = { 1, 1, 1 } } },
    Object { name = "Far", position = { 0, 0, 10 }, scale = 2, SphereCollider { radius = 1 } },
    Object { name = "Mist", position = { 0, 0, 2 }, SphereCollider { radius = 0.5, isTrigger = true } },
    Object { name = "Lake", layer = "Water", position = { 0, 0, 4 }, CapsuleCollider { direction = 0 } })");
  // The direction has length 2 on purpose: distances below are in world units, so the ray has to
  // be normalized on the way.
  const Ray ray{{0.2f, 0, 0}, {0, 0, 2}};
  // Mist and Lake are both nearer than Near. The query mode drops Mist as a trigger, and the
  // inverted mask drops Lake's layer.
  const auto hit = Physics::Raycast(ray, 100, LayerMask{~LayerMask::Only(9).bits}, TriggerQuery::kIgnore);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->name(), "Near");
  // Turned by 45 degrees, the box has an edge at z = 5 - 0.707 = 4.293 for x = 0. The ray runs at
  // x = 0.2, where the face has receded by another 0.2, to about 4.493.
  EXPECT_NEAR(hit->distance, 5 - std::sqrt(0.5f) + 0.2f, 0.02f);  // A face of the turned box.
  EXPECT_THAT(hit->normal, IsNear(Normalized(Vector3(1, 0, -1)), 0.01f));
  EXPECT_THAT(hit->point, IsNear(Vector3(0.2f, 0, hit->distance)));

  std::vector<std::string> names;
  // Without a mask or query mode, triggers and the Water layer count as well, and the hits come
  // sorted by distance.
  for (const auto& each : Physics::RaycastAll(ray)) names.push_back(each.collider->name());
  EXPECT_THAT(names, ElementsAre("Mist", "Lake", "Near", "Far"));
  EXPECT_NEAR(Physics::RaycastAll(ray).back().distance, 8, 0.02f);  // Scale 2 doubles the sphere.
  // Mist is the first thing on the ray, at 2 - sqrt(0.25 - 0.04), about 1.54, just beyond this
  // range.
  EXPECT_FALSE(Physics::Raycast(ray, 1.4f));
  // A ray without a direction gives no hit rather than a division by zero.
  EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, {0, 0, 0}}));
  EXPECT_FALSE(Physics::Raycast({{0, 0, 10}, {0, 0, 1}}, 0.5f)) << "a ray from inside misses";
}

TEST_F(PhysicsTest, ScriptsCastRaysAndListen) {
  Spawn(R"(Object { name = "Wall", position = { 0, 0, 3 }, BoxCollider { isTrigger = true } })");
  // The wall's near face is at 3 - 0.5 = 2.5. The last argument of the second cast is a layer
  // mask, and 0 admits no layer. The variable "entered" is not local, so the later Lua call can
  // read what the callback stored.
  Lua(R"(
    local hit = Engine.Physics.Raycast(Engine.Ray(Engine.Vector3(0, 0, 0), Engine.Vector3(0, 0, 1)), 10)
    assert(hit.collider.name == "Wall" and math.abs(hit.distance - 2.5) < 0.01)
    assert(hit.transform.position.z == 3)
    assert(Engine.Physics.Raycast(Engine.Ray(Engine.Vector3(0, 0, 0), Engine.Vector3(0, 0, 1)), 10, 0) == nil)
    local rock = Engine.SceneObject("Rock")
    rock:AddComponent(Engine.SphereCollider).radius = 0.2
    rock.transform.position = Engine.Vector3(0, 0, 3)
    local wall = Engine.SceneObject.Find("Wall"):GetComponent(Engine.BoxCollider)
    wall.onTriggerEnter:AddListener(function(other) entered = other.name end)
  )");
  Tick();
  Lua("assert(entered == 'Rock')");
}

}  // namespace
}  // namespace wolf::test
