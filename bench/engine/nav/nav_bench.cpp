/*
 * Times 100 agents on a baked navigation mesh, first with the navigation step alone and then with
 * whole frames. The field is baked and added to NavMesh before the agents are made. Both
 * measurements use the same agents and go on from where the last step left them.
 */
#include "engine/base/random.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_bake.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene_object.h"
#include "support/bench.h"

namespace wolf::bench {
namespace {

constexpr int kAgents = 100;
constexpr float kHalfField = 30;

Vector3 Anywhere() {
  return {Random::Range(-kHalfField, kHalfField), 0, Random::Range(-kHalfField, kHalfField)};
}

// 100 agents crossing a field of rocks, each given a new destination when it gets there.
void MeasureAgents() {
  NavMeshGeometry field;
  // The slab is 0.2 thick around y = -0.1, so its top is at 0, the height of Anywhere's points.
  // The rocks are raised by 1 to stand on it, being 2 high.
  field.AddBox({0, -0.1f, 0}, {2 * kHalfField, 0.2f, 2 * kHalfField});
  for (int rock = 0; rock < 30; ++rock)
    field.AddBox(Anywhere() + Vector3(0, 1, 0), {2, 2, 2}, Random::Range(0.0f, 90.0f));
  const auto data = Make<NavMeshData>();
  data->data = BakeNavMesh(field, {});
  NavMesh::AddNavMeshData(data);

  std::vector<Ref<NavMeshAgent>> agents;
  for (int i = 0; i < kAgents; ++i) {
    const auto object = SceneObject::Create("Deer");
    object->transform().SetPosition(Anywhere());
    agents.push_back(object->AddComponent<NavMeshAgent>());
    agents.back()->speed = 5;
  }
  const auto retarget = [&] {
    for (const auto& agent : agents) {
      // Without the pending test, an agent still waiting for its path would be sent elsewhere each
      // frame.
      if (!agent->hasPath() && !agent->pathPending()) agent->SetDestination(Anywhere());
    }
  };
  const auto walk = [&] {
    retarget();
    NavMesh::Step(1.0f / 60);
  };
  // 120 steps of 1/60 s give two seconds of walking before anything is timed.
  for (int frame = 0; frame < 120; ++frame) walk();
  // The navigation step alone, then the whole frame around it.
  Report("nav.100_agents_step", Measure(walk) * 1e3, "ms");
  Report("nav.100_agents_frame", Measure([&] {
                                   retarget();
                                   Frame::Step(1.0f / 60);
                                 }) * 1e3,
         "ms");
}

const Group kAgentsGroup{"nav.agents", &MeasureAgents};

}  // namespace
}  // namespace wolf::bench
