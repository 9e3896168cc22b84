/*
 * Drives a map that pans and zooms with simulated fingers and script calls, then checks where it
 * ends up, what its input status is and which callbacks ran. The fixture spawns the scene anew for
 * each test and exposes the map both as a C++ reference and as a Lua global, so a test can act
 * from either side. Script counters record taps and holds, and asserts inside Lua check them.
 * Frames are advanced by hand, so that coasting, springing back and scripted moves can be sampled
 * part way. The road test at the end uses the same scene just for its canvas.
 */
#include "engine/host/application.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "support/engine_test.h"
#include "ui_behaviours/map/map_input_manager.h"
#include "ui_behaviours/map/map_road_bezier.h"
#include "ui_behaviours/map/object_drag_handler.h"

namespace wolf::test {
namespace {

using Status = MapInputManager::InputStatus;

// A map of 1080 x 1920 on a screen of 540 x 960: it may pan 270 units either way in x, 480 in y.
class MapTest : public EngineTest {
 protected:
  MapTest() {
    Spawn("Object { name = 'Events', EventSystem {} }");
    Spawn(R"(Object { name = 'Canvas', Canvas {}, GraphicRaycaster {},
      Object { name = 'Map', RectTransform { sizeDelta = { 1080, 1920 } }, Image {}, MapInputManager {},
        Object { name = 'Marker', RectTransform { anchoredPosition = { -200, -400 }, sizeDelta = { 40, 40 },
                                                  pivot = { 0, 0 } },
                 Image {}, GameObjectDragHandler {} },
      } })");
    map = SceneObject::Find("Map")->GetComponent<MapInputManager>();
    SetGlobal("map", map.get());
    // A press already counts as a hold, so a tap raises both counters while a drag raises holds
    // alone.
    Lua("taps, holds = {}, 0; map.onClickEvent = function(p) table.insert(taps, p) end "
        "map.onHold = function() holds = holds + 1 end");
    Step();
  }
  Vector2 At() const { return map->rt->anchoredPosition(); }
  // Half of the 540 x 960 screen. While the map rests at (0, 0) with scale 1, screen point kCentre
  // + d lies over map point d, so a tap at kCentre + (30, -40) must report (30, -40).
  static constexpr Vector2 kCentre{270, 480};

  Ref<MapInputManager> map;
};

TEST_F(MapTest, ATapReportsItsMapPointAndADragDoesNot) {
  Tap(kCentre + Vector2(30, -40));
  Lua("assert(#taps == 1 and holds == 1 and math.abs(taps[1].x - 30) < 0.01 and math.abs(taps[1].y + 40) < "
      "0.01)");
  Drag(kCentre, kCentre + Vector2(60, 0));
  Lua("assert(#taps == 1 and holds == 2)");
  EXPECT_GT(At().x, 40);
}

TEST_F(MapTest, ADragCoastsToAStopAndLockedAxesStay) {
  Drag(kCentre, kCentre + Vector2(100, 50), 10);
  // Taken right after the release: whatever the map gains from here on, with no finger down, comes
  // from its inertia.
  const Vector2 released = At();
  EXPECT_GT(released.x, 80);
  EXPECT_EQ(map->curInputStatus, Status::Tween);
  StepSeconds(0.5f);
  EXPECT_EQ(map->curInputStatus, Status::None);
  EXPECT_GT(At().x, released.x + 5) << "inertia carries the map on";
  EXPECT_GT(At().y, released.y);

  Lua("map:SetDragable(false)");
  const Vector2 before = At();
  Drag(kCentre, kCentre + Vector2(-100, 100));
  // The wait gives a coast time to show, so a locked map must neither follow the finger nor drift
  // afterwards.
  StepSeconds(0.5f);
  EXPECT_EQ(At(), before);
  EXPECT_EQ(map->moveSpeed, Vector2(0));
}

// Padding of 100 pulls the resting bound in from 270 to 170, but a drag may still reach 270, so
// the map has 100 units to spring back. In the script part, padding of 400 turns the x bounds into
// 270 - 400 = -130 above and 130 below; when they cross like this, the lower one wins and 0
// becomes 130.
TEST_F(MapTest, PastTheRestingBoundsTheMapSpringsBackWithinASecond) {
  Lua("map.padding = Engine.Vector2(100, 100)");
  Drag(kCentre, kCentre + Vector2(400, 0));
  EXPECT_FLOAT_EQ(At().x, 270) << "the outer bound holds during the drag";
  EXPECT_EQ(map->curInputStatus, Status::Back);
  StepSeconds(0.5f);
  EXPECT_GT(At().x, 170);
  EXPECT_LT(At().x, 270);
  StepSeconds(0.55f);
  EXPECT_NEAR(At().x, 170, 0.01f);
  EXPECT_EQ(map->curInputStatus, Status::None);

  // The bound clamp, and crossed bounds on a map smaller than its padding.
  Lua(R"(
    local p = map:GetSafeMapPaddingPos(1000, -1000, 100, 100)
    assert(p.x == 170 and p.y == -380)
    p = map:GetSafeMapPaddingPos(0, 0, 400, 0)
    assert(p.x == 130, p.x)
  )");
}

TEST_F(MapTest, TwoFingersZoomAboutTheirCentreUntilOneLifts) {
  Input::PostTouch(0, TouchPhase::kBegan, kCentre - Vector2(100, 0));
  Input::PostTouch(1, TouchPhase::kBegan, kCentre + Vector2(100, 0));
  Step();
  EXPECT_EQ(map->curInputStatus, Status::Scale);
  for (int i = 1; i <= 10; ++i) {
    Input::PostTouch(0, TouchPhase::kMoved, kCentre - Vector2(100 + 10 * i, 0));
    Input::PostTouch(1, TouchPhase::kMoved, kCentre + Vector2(100 + 10 * i, 0));
    Step();
  }
  // The fingers spread from 200 apart to 400. The scale gains twice that change over the screen's
  // diagonal: 200 / 1101.5 * 2 + 1 is about 1.363.
  const float expected = 200 / glm::length(Vector2(540, 960)) * 2 + 1;
  EXPECT_NEAR(map->currentScale, expected, 1e-4f);
  EXPECT_NEAR(map->rt->localScale().x, expected, 1e-4f);
  EXPECT_THAT(map->ScreenPosToMapPos(kCentre), IsNear(Vector2(0), 0.01f)) << "the centre stays put";
  Lua("assert(#taps == 0)");

  // A cancelled finger ends the pinch as a lifted one does.
  Input::PostTouch(1, TouchPhase::kCanceled, kCentre + Vector2(200, 0));
  // Finger 0 is still down at this point, yet the status must be None. It is lifted next so that
  // the second pinch starts with no finger on the screen.
  Step();
  EXPECT_EQ(map->curInputStatus, Status::None);
  Input::PostTouch(0, TouchPhase::kEnded, kCentre - Vector2(200, 0));
  Step(2);

  // Pinching in stops where the padded map still covers the canvas, below the range's least.
  Lua("map.scaleRange = Engine.Vector2(0.1, 5)");
  Input::PostTouch(0, TouchPhase::kBegan, kCentre - Vector2(250, 0));
  Input::PostTouch(1, TouchPhase::kBegan, kCentre + Vector2(250, 0));
  Step();
  // Closing from 500 apart to 10 asks for a scale far below 540 / 1078, about 0.501, so that limit
  // decides and not the 0.1 of the range.
  Input::PostTouch(0, TouchPhase::kMoved, kCentre - Vector2(5, 0));
  Input::PostTouch(1, TouchPhase::kMoved, kCentre + Vector2(5, 0));
  Step();
  EXPECT_NEAR(map->currentScale, 540.0f / 1078, 1e-4f);
}

// A window resized, or a phone unfolded, after the map woke: a pinch measures against the screen it is
// made on.
TEST_F(MapTest, APinchMeasuresAgainstTheScreenAsItIsNow) {
  // The diagonal doubles to about 2202.9, so the same spread of 200 gives about 1.182. A diagonal
  // remembered from the first screen would give 1.363.
  Screen::Resize(1080, 1920);
  Step();
  const Vector2 centre{540, 960};
  Input::PostTouch(0, TouchPhase::kBegan, centre - Vector2(100, 0));
  Input::PostTouch(1, TouchPhase::kBegan, centre + Vector2(100, 0));
  Step();
  Input::PostTouch(0, TouchPhase::kMoved, centre - Vector2(200, 0));
  Input::PostTouch(1, TouchPhase::kMoved, centre + Vector2(200, 0));
  Step();
  EXPECT_NEAR(map->currentScale, 1 + 200 / glm::length(Vector2(1080, 1920)) * 2, 1e-4f);
}

TEST_F(MapTest, ScriptedMovesEaseJumpAndHoldTheFocus) {
  // Goto brings a map point to the middle of the screen, so the map moves the opposite way: point
  // (100, 0) needs position -100, and half way the map is near -50.
  Lua("finished = 0; map:SetGotoFinish(function() finished = finished + 1 end); map:Goto(100, 0, 1)");
  StepSeconds(0.5f);
  EXPECT_EQ(map->curInputStatus, Status::Goto);
  EXPECT_NEAR(At().x, -50, 3) << "half way on an ease in and out";
  StepSeconds(0.6f);
  Lua("assert(finished == 1)");
  EXPECT_THAT(map->ScreenPosToMapPos(kCentre), IsNear(Vector2(100, 0), 0.01f));
  EXPECT_NE(LuaError("map:Goto(0, 0, 0)").find("factor"), std::string::npos);

  // MoveTo aims at screen point (0, 0) instead of the centre. The position it needs is (-270 +
  // 100, -480 + 200) = (-170, -280), inside the pan limits, so no clamp disturbs the result.
  Lua("map:MoveTo(-100, -200)");
  EXPECT_THAT(map->ScreenPosToMapPos(Vector2(0)), IsNear(Vector2(-100, -200), 0.01f));

  Lua("map:FocusTo(300, 500, 0.5)");
  StepSeconds(0.6f);
  const Vector2 focus = At();
  // While the focus holds, a position set from outside is gone again after the next step. The tap
  // ends the focus, and the same call then lasts.
  map->SafeSetMapPos(0, 0);
  Step();
  EXPECT_EQ(At(), focus) << "the focus holds until the player takes over";
  Tap(kCentre);
  map->SafeSetMapPos(0, 0);
  Step();
  EXPECT_EQ(At(), Vector2(0));
}

TEST_F(MapTest, AMarkerDragsWithinTheScreenAndKeepsPressesFromTheMap) {
  const auto marker = SceneObject::Find("Marker")->GetComponent<GameObjectDragHandler>();
  SetGlobal("marker", marker.get());
  Lua("moved = 0; marker.onPosChanged = function() moved = moved + 1 end");
  // The marker's pivot is its corner, so the press lands on its middle: -200 + 20 and -400 + 20.
  Drag(kCentre + Vector2(-180, -380), kCentre + Vector2(400, -380));
  EXPECT_FLOAT_EQ(marker->rt->anchoredPosition().x, 270 - 40) << "its right edge stops at the screen's";
  EXPECT_EQ(At(), Vector2(0)) << "the map did not move";
  Lua("assert(moved > 0 and holds == 0)");
}

TEST_F(MapTest, TheRoadIsARibbonOfEvenWidth) {
  const auto road = Spawn(R"(Object { name = 'Road', RectTransform {},
    MapRoadBezier { p1 = { 0, 0, 0 }, p2 = { 100, 0, 0 }, p3 = { 100, 100, 0 }, p4 = { 0, 200, 0 } } })",
                          &SceneObject::Find("Canvas")->transform())
                        ->GetComponent<MapRoadBezier>();
  Step();
  const UIMesh& mesh = road->mesh();
  // Eleven cross-sections of two vertices each, and ten pieces between them of two triangles each.
  ASSERT_EQ(mesh.vertices.size(), 22);
  EXPECT_EQ(mesh.indices.size(), 60);
  for (std::size_t i = 0; i < mesh.vertices.size(); i += 2) {
    EXPECT_NEAR(glm::distance(mesh.vertices[i].position, mesh.vertices[i + 1].position), 20, 1e-3f) << i;
    EXPECT_EQ(mesh.vertices[i].uv0.x, mesh.vertices[i + 1].uv0.x);
    EXPECT_EQ(mesh.vertices[i + 1].uv0.y, 1);
  }
  EXPECT_THAT((mesh.vertices[20].position + mesh.vertices[21].position) * 0.5f, IsNear(Vector3(0, 200, 0)));
  EXPECT_GT(mesh.vertices[20].uv0.x, 0.2f);
  EXPECT_LT(mesh.vertices[20].uv0.x, 0.4f);
  // The second triangle runs 3, 2, 1 so that both halves of a piece wind the same way.
  EXPECT_EQ(std::vector<int>(mesh.indices.begin(), mesh.indices.begin() + 6),
            (std::vector<int>{0, 1, 2, 3, 2, 1}));

  SetGlobal("road", road.get());
  EXPECT_NE(LuaError("road.smoothDelta = 0").find("above 0"), std::string::npos);
  Lua("road.smoothDelta = 0.5; road.widthStart = 10");
  Step();
  // Steps of 0.5 leave cross-sections at the start, the middle and the end, two vertices each.
  EXPECT_EQ(road->mesh().vertices.size(), 6);
}

}  // namespace
}  // namespace wolf::test
