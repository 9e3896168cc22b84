/*
 * Tests path finding and agents on meshes baked from simple boxes. A fixture bakes a walled yard
 * and makes it the current mesh; agents are then placed, given destinations and stepped frame by
 * frame while their positions are watched. A destination becomes a path only on a later frame, so
 * the waiting loops look at pathPending as well as hasPath where a request may still be open. The
 * last test follows the same route from packed content and Lua.
 */
#include "engine/assets/resources.h"
#include "engine/base/error.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_bake.h"
#include "engine/types/convert.h"
#include "support/engine_test.h"

namespace wolf::test {
namespace {

// A floor of 20 by 20 with a wall across the middle that leaves gaps of 4 at both ends.
NavMeshGeometry Yard() {
  NavMeshGeometry yard;
  // Boxes take a centre and a size, so the floor's top lies at y = 0.
  yard.AddBox({0, -0.1f, 0}, {20, 0.2f, 20});
  // Spans x from -0.5 to 0.5 and z from -6 to 6, on a floor that ends at z = 10 and -10.
  yard.AddBox({0, 1, 0}, {1, 2, 12});
  return yard;
}

class NavTest : public EngineTest {
 protected:
  NavTest() {
    data->data = BakeNavMesh(Yard(), {});
    SceneObject::Create("Ground")->AddComponent<NavMeshSurface>()->navMeshData = data;
    NavMesh::AddNavMeshData(data);
  }
  static Ref<NavMeshAgent> Agent(const Vector3& at, std::string name = "Deer") {
    // The position must be set before the component is added, because an agent snaps to the mesh
    // when it is enabled.
    const auto object = SceneObject::Create(std::move(name));
    object->transform().SetPosition(at);
    return object->AddComponent<NavMeshAgent>();
  }

  Ref<NavMeshData> data = Make<NavMeshData>();
};

TEST_F(NavTest, AnAgentWalksRoundTheWall) {
  const auto corners = NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0});
  // Start, goal and at least one turn at either corner of the wall's end.
  ASSERT_GE(corners.size(), 4u);
  for (const Vector3& corner : corners) EXPECT_TRUE(std::abs(corner.z) > 6 || std::abs(corner.x) > 1);

  const auto agent = Agent({-5, 0, 0});
  agent->speed = 4;
  ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
  EXPECT_TRUE(agent->pathPending());
  // Infinity keeps a caller that waits for a small distance from taking a pending path for an
  // arrival.
  EXPECT_EQ(agent->remainingDistance(), std::numeric_limits<float>::infinity());
  Step();
  EXPECT_FALSE(agent->pathPending());
  EXPECT_TRUE(agent->hasPath());
  // From (-5, 0) to the wall's corner at (-0.5, 6) is 7.5, so even an agent without width would
  // walk 7.5 + 1 + 7.5 = 16.
  EXPECT_GT(agent->remainingDistance(), 14) << "the way round is much longer than the 10 straight across";

  float widest = 0;
  ASSERT_TRUE(StepUntil(
      [&] {
        widest = std::max(widest, std::abs(agent->transform().position().z));
        EXPECT_GT(std::abs(agent->transform().position().x) + std::abs(agent->transform().position().z),
                  0.5f);
        return agent->remainingDistance() < 0.1f && !agent->hasPath();
      },
      600));
  EXPECT_GT(widest, 6);
  // The surface lies up to a cell's height above the floor.
  EXPECT_THAT(agent->transform().position(), IsNear(Vector3(5, 0.1f, 0), 0.1f));
  // Yaw 90 faces +x, and a sine above 0.3 accepts roughly 18 to 162 degrees.
  EXPECT_GT(std::sin(glm::radians(agent->transform().eulerAngles().y)), 0.3f)
      << "it faces about +x, where it went";
}

TEST_F(NavTest, OffTheMeshMeansTheNearestPointOnIt) {
  const auto agent = Agent({30, 5, 0});  // Enabling puts it on the mesh.
  EXPECT_TRUE(agent->isOnNavMesh());
  // The mesh stops an agent's radius of 0.5 short of the floor's edge at 10.
  EXPECT_THAT(agent->transform().position(), IsNear(Vector3(10 - 0.5f, 0, 0), 0.5f));
  ASSERT_TRUE(agent->SetDestination({-50, 0, -50}));
  EXPECT_THAT(agent->destination(), IsNear(Vector3(-9.5f, 0, -9.5f), 0.5f));
  ASSERT_TRUE(agent->Warp({0, 0, 0}));  // Inside the wall.
  EXPECT_FALSE(agent->hasPath());
  // Half the wall's thickness plus the radius makes 1; either side is equally near, hence the
  // absolute value.
  EXPECT_NEAR(std::abs(agent->transform().position().x), 1, 0.3f);

  // Writing the position moves the agent and keeps its way.
  agent->SetDestination({-5, 0, 9});
  agent->transform().SetPosition({-5, 0, 8});
  Step();
  EXPECT_THAT(agent->transform().position(), IsNear(Vector3(-5, 0.1f, 8), 0.2f));
  // From z 8 to the goal at z 9 is 1, so the distance is measured from the new position.
  EXPECT_LT(agent->remainingDistance(), 1.1f);
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 50}, 5));
  EXPECT_THAT(NavMesh::SamplePosition({0, 3, 9}, 5)->position, IsNear(Vector3(0, 0.1f, 9), 0.3f));
}

TEST_F(NavTest, MovesStopsAndStoppingDistance) {
  const auto agent = Agent({-3, 0, 0});
  // Unhindered, this would end at x = 2, beyond the wall.
  agent->Move({5, 0, 0});  // Slides up to the wall, not through it.
  EXPECT_NEAR(agent->transform().position().x, -1, 0.2f);

  agent->stoppingDistance = 2;
  agent->SetDestination({-3, 0, 6});
  Step(10);
  agent->SetStopped(true);
  // Taken while the agent is still moving, so the check below leaves room for braking.
  const Vector3 held = agent->transform().position();
  Step(60);
  EXPECT_LT(glm::distance(agent->transform().position(), held), 0.5f) << "it brakes, then holds";
  EXPECT_TRUE(agent->hasPath());
  agent->SetStopped(false);
  ASSERT_TRUE(StepUntil([&] { return !agent->pathPending() && !agent->hasPath(); }));
  EXPECT_LE(agent->remainingDistance(), 2);
  EXPECT_GT(agent->remainingDistance(), 1.5f);
  EXPECT_FALSE(agent->pathPending());

  // Switched off and on, an agent has forgotten its way.
  agent->SetDestination({5, 0, 5});
  // The request is still pending here, and disabling has to drop that as well as a finished path.
  agent->SetEnabled(false);
  agent->SetEnabled(true);
  const Vector3 resting = agent->transform().position();
  Step(10);
  EXPECT_FALSE(agent->hasPath() || agent->pathPending());
  EXPECT_THAT(agent->transform().position(), IsNear(resting, 0.01f));
}

TEST_F(NavTest, AgentsGiveWayToEachOther) {
  std::vector<Ref<NavMeshAgent>> agents(70);
  // Rows of ten, filling x from -8 to -4.4 and z from -8 to 4: agent 23 stands at (-6.8, -4). The
  // two walkers meet head-on along z = 8, clear of the crowd.
  for (int i = 0; i < 70; ++i)
    agents[i] = Agent({-8 + static_cast<float>(i % 10) * 0.4f, 0, -8 + static_cast<float>(i / 10) * 2});
  const auto east = Agent({-6, 0, 8}, "East"), west = Agent({6, 0, 8}, "West");
  east->SetDestination({6, 0, 8});
  west->SetDestination({-6, 0, 8});
  float closest = 100;
  ASSERT_TRUE(StepUntil([&] {
    closest = std::min(closest, glm::distance(east->transform().position(), west->transform().position()));
    return !east->hasPath() && !west->hasPath();
  }));
  EXPECT_GT(closest, 0.7f) << "two agents of radius 0.5 pass without walking through each other";
  EXPECT_EQ(agents.back()->isOnNavMesh(), true) << "the crowd grew past its first size";
}

TEST_F(NavTest, WithoutAMeshAgentsStandStill) {
  // The fixture supplies the mesh twice, through the surface component and directly, and both have
  // to go.
  SceneObject::Find("Ground")->SetActive(false);
  NavMesh::RemoveNavMeshData(data);
  const auto agent = Agent({3, 0, 3});
  EXPECT_FALSE(NavMesh::isLoaded());
  EXPECT_FALSE(agent->SetDestination({1, 0, 1}));
  Step();
  EXPECT_THAT(agent->transform().position(), IsNear(Vector3(3, 0, 3)));
  NavMesh::AddNavMeshData(data);
  // An agent that is already enabled joins a mesh added later.
  EXPECT_TRUE(agent->isOnNavMesh());

  const auto broken = Make<NavMeshData>();
  broken->data = {1, 2, 3};
  // Bad data must be refused before the current mesh is replaced.
  EXPECT_THROW(NavMesh::AddNavMeshData(broken), Error);
  EXPECT_TRUE(agent->SetDestination({1, 0, 1})) << "the mesh there was stays";
  NavMeshGeometry bad = Yard();
  // An index far beyond the vertices of two boxes.
  bad.triangles.push_back(999);
  EXPECT_THROW(BakeNavMesh(bad, {}), Error);
  EXPECT_THROW(BakeNavMesh(Yard(), {.cellSize = 0}), Error);
}

using NavPackTest = EngineTest;

TEST_F(NavPackTest, ThePackBakesAndScriptsSteer) {
  // Yaw 90 turns the wall's long side from z to x, so it covers x from -3 to 3 and blocks the
  // straight way from z = -3 to z = 3.
  UseContent({{"resources/yard.navmesh.lua",
               "return NavMeshSource { agentRadius = 0.4, boxes = {"
               " { center = { 0, -0.1, 0 }, size = { 10, 0.2, 10 } },"
               " { center = { 0, 1, 0 }, size = { 1, 2, 6 }, yaw = 90 } } }"},
              {"resources/Stag.lua",
               "return Object { position = { 0, 0, -3 }, NavMeshSurface { navMeshData = 'yard' }, "
               "NavMeshAgent {} }"}});
  SetGlobal("stag", Instantiate(Resources::Load<SceneObject>("Stag")));
  // `agent` is a global on purpose: the later chunks use it again.
  Lua(R"(
    agent = stag:GetComponent(Engine.NavMeshAgent)
    agent.speed = 6
    assert(agent:SetDestination(Engine.Vector3(0, 0, 3)) and agent.pathPending)
  )");
  float widest = 0;
  ASSERT_TRUE(StepUntil([&] {
    widest = std::max(widest, std::abs(SceneObject::Find("Stag(Clone)")->transform().position().x));
    return Lua("return not agent.hasPath and not agent.pathPending").As<bool>().value_or(false);
  }));
  EXPECT_GT(widest, 3) << "round the end of the wall";
  // The sampled point lies inside the wall, so the hit must be outside its half thickness of 0.5.
  // A straight path would have two corners; three or more prove a detour.
  Lua(R"(
    assert(agent.remainingDistance < 0.1 and (stag.transform.position - Engine.Vector3(0, 0, 3)).magnitude < 0.2)
    local hit = Engine.NavMesh.SamplePosition(Engine.Vector3(0, 2, 0), 3)
    assert(hit and math.abs(hit.position.z) > 0.5)
    assert(#Engine.NavMesh.CalculatePath(Engine.Vector3(0, 0, -3), Engine.Vector3(0, 0, 3)) >= 3)
  )");
}

}  // namespace
}  // namespace wolf::test
