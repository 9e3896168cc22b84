#include "engine/host/application.h"
#include "engine/image/bitmap.h"
#include "support/gallery.h"
#include "ui_behaviours/map/map_input_manager.h"
#include "ui_kit/text/ttext.h"

namespace wolf::test {
namespace {

struct Phone {
  int width, height;
};

// The gallery's Map page on phones of three shapes. Its canvas is 540 units wide on each, at a scale
// of 1, 2 and 2; the map is 1200 units wide with a padding of 60, so it rests within 270 of the middle
// and may be pulled to 330.
class MapPageTest : public PackedGallery, public testing::WithParamInterface<Phone> {
 protected:
  MapPageTest() : PackedGallery(GetParam().width, GetParam().height, {}) {
    Open("map", 10);
    map = SceneObject::Find("world_map")->GetComponent<MapInputManager>();
  }
  static float Scale() { return static_cast<float>(Screen::width()) / 540; }
  // A point of the map's own, away from the marker: trees and the road take no touches.
  static Vector2 OnTheMap() {
    return Vector2(SceneObject::Find("world_map")->transform().position()) + Vector2(-100, 150) * Scale();
  }
  static int Changed(const Bitmap& a, const Bitmap& b) {
    int changed = 0;
    for (int y = 0; y < a.height(); ++y) {
      for (int x = 0; x < a.width(); ++x) changed += a.Get(x, y) != b.Get(x, y) ? 1 : 0;
    }
    return changed;
  }

  Ref<MapInputManager> map;
};

TEST_P(MapPageTest, EveryFieldThatShapesTheRoadRedrawsIt) {
  const char* changes[] = {
      "road.p1 = Engine.Vector3(-100, -820, 0)",
      "road.p2 = Engine.Vector3(100, -300, 0)",
      "road.p3 = Engine.Vector3(-100, 300, 0)",
      "road.p4 = Engine.Vector3(-420, 780, 0)",
      "road.widthStart = 90",
      "road.widthCurve = Engine.AnimationCurve.Linear(0, 0.5, 1, 2)",
      "road.smoothDelta = 0.25",
  };
  Run("road = Engine.SceneObject.Find('road'):GetComponent(MapRoadBezier)");
  Bitmap before = Screenshot();
  for (const char* change : changes) {
    SCOPED_TRACE(change);
    Run(change);
    Step();
    Bitmap after = Screenshot();
    EXPECT_GT(Changed(before, after), 200 * Scale() * Scale());
    before = std::move(after);
  }
}

TEST_P(MapPageTest, ACoastIntoTheEdgeSpringsBackOntoTheRestingBound) {
  // Fast: it coasts on into the outer bound, and springs back from there.
  Drag(OnTheMap(), OnTheMap() + Vector2(250, 0) * Scale(), 5);
  EXPECT_EQ(map->curInputStatus, MapInputManager::InputStatus::Tween);
  ASSERT_TRUE(StepUntil([&] { return map->curInputStatus == MapInputManager::InputStatus::Back; }, 60));
  EXPECT_FLOAT_EQ(map->rt->anchoredPosition().x, 330);
  StepSeconds(1.1f);
  EXPECT_EQ(map->curInputStatus, MapInputManager::InputStatus::None);
  EXPECT_NEAR(map->rt->anchoredPosition().x, 270, 0.01f);
  // The other way, likewise.
  Drag(OnTheMap(), OnTheMap() - Vector2(400, 0) * Scale(), 5);
  StepSeconds(2);
  EXPECT_NEAR(map->rt->anchoredPosition().x, -270, 0.01f);
}

TEST_P(MapPageTest, TheMapAndItsMarkerFollowTheFingerFromWhereItWentDown) {
  // The whole move within the frame in which the drag begins: each goes as far as the finger.
  const auto marker = SceneObject::Find("marker")->rectTransform();
  const Vector2 from = marker->anchoredPosition();
  const Vector2 grip = Vector2(marker->position()) + Vector2(28, 28) * Scale();
  Input::PostTouch(0, TouchPhase::kBegan, grip);
  Step();
  Input::PostTouch(0, TouchPhase::kMoved, grip + Vector2(80, -30) * Scale());
  Step();
  Input::PostTouch(0, TouchPhase::kEnded, grip + Vector2(80, -30) * Scale());
  Step();
  EXPECT_THAT(marker->anchoredPosition(), IsNear(from + Vector2(80, -30), 0.01f));

  const Vector2 start = map->rt->anchoredPosition();
  Input::PostTouch(0, TouchPhase::kBegan, OnTheMap());
  Step();
  Input::PostTouch(0, TouchPhase::kMoved, OnTheMap() + Vector2(100, 40) * Scale());
  Step();
  EXPECT_THAT(map->rt->anchoredPosition(), IsNear(start + Vector2(100, 40), 0.01f));
  Input::PostTouch(0, TouchPhase::kEnded, OnTheMap() + Vector2(100, 40) * Scale());
  Step();
}

// The page switched off while the map moves: a pan or a drag of the marker is told its end and the map
// comes back on its resting bound, not pulled past it; a trip to the den arrives, and says so.
TEST_P(MapPageTest, AMapSwitchedOffMidMoveEndsWhereTheMoveWouldHave) {
  Run(R"(ended, markerEnded = 0, 0
    Engine.SceneObject.Find('world_map'):GetComponent(MapInputManager).onEndDrag = function() ended = ended + 1 end
    Engine.SceneObject.Find('marker'):GetComponent(GameObjectDragHandler).onEndDrag = function()
      markerEnded = markerEnded + 1
    end)");
  const Ref<SceneObject> page = SceneObject::Find("map");
  const Vector2 grip =
      Vector2(SceneObject::Find("marker")->transform().position()) + Vector2(28, 28) * Scale();
  Drag(grip, grip + Vector2(60, 0) * Scale(), 4, false);
  page->SetActive(false);
  EXPECT_EQ(Run("return markerEnded").As<int>(), 1) << "the marker's drag is told its end";
  Input::PostTouch(0, TouchPhase::kEnded, grip + Vector2(60, 0) * Scale());
  Step();
  page->SetActive(true);
  Step();

  const auto status = SceneObject::Find("status")->GetComponent<TText>();
  const auto at = [&] { return map->rt->anchoredPosition(); };
  const Vector2 to = OnTheMap() + Vector2(300, 0) * Scale();
  Drag(OnTheMap(), to, 10, false);
  ASSERT_GT(at().x, 290) << "pulled past its resting bound";
  page->SetActive(false);
  EXPECT_EQ(Run("return ended").As<int>(), 1) << "the pan is told its end";
  Input::PostTouch(0, TouchPhase::kEnded, to);
  Step();
  page->SetActive(true);
  StepSeconds(1.1f);
  EXPECT_NEAR(at().x, 270, 0.01f);

  const Vector2 den = SceneObject::Find("den")->transform().position();
  const Vector2 start = SceneObject::Find("start")->transform().position();
  Tap(den);
  StepSeconds(1.5f);
  const Vector2 arrived = at();
  Tap(start);
  StepSeconds(1.5f);
  Tap(den);
  StepSeconds(0.2f);
  status->SetText("");
  page->SetActive(false);
  EXPECT_EQ(status->text(), "arrived");
  page->SetActive(true);
  StepSeconds(1);
  EXPECT_THAT(at(), IsNear(arrived, 0.01f)) << "at the den";
}

INSTANTIATE_TEST_SUITE_P(Phones, MapPageTest,
                         testing::Values(Phone{540, 960}, Phone{1080, 1920}, Phone{1080, 2400}),
                         [](const auto& info) {
                           return fmt::format("{}x{}", info.param.width, info.param.height);
                         });

}  // namespace
}  // namespace wolf::test
