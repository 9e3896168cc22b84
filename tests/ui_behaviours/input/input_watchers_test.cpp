#include "ui_behaviours/input/input_watchers.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_fixture.h"

namespace wolf::test {
namespace {

class InputWatchersTest : public UiTest {};

TEST_F(InputWatchersTest, TheIdleTimerFiresAfterEachQuietSpell) {
  const auto timer = SceneObject::Create("Timer")->AddComponent<InputBlockCD>();
  SetGlobal("timer", timer);
  Lua(R"(
    fired = 0
    timer.blockCD = 1
    timer.blockDown = function() fired = fired + 1 end
  )");
  StepSeconds(2);
  Lua("assert(fired == 0) timer:startCD()");  // Inert until started.
  StepSeconds(0.8f);
  Tap(Screen({0, 0}));
  StepSeconds(0.8f);
  Lua("assert(fired == 0)");
  StepSeconds(0.3f);
  Lua("assert(fired == 1)");
  StepSeconds(1.05f);
  Lua("assert(fired == 2) timer:stopCD()");
  StepSeconds(3);
  Lua("assert(fired == 2)");
}

TEST_F(InputWatchersTest, MouseEventsReportHoldingAndIdlenessOnce) {
  const auto watcher = SceneObject::Create("Watcher")->AddComponent<MouseEvent>();
  SetGlobal("watcher", watcher);
  Lua(R"(
    held, idle = 0, 0
    watcher.onMouseDown = function() held = held + 1 end
    watcher.unclickTime = 1
    watcher.isUnclickWait = true
    watcher.unclickCallback = function() idle = idle + 1 end
  )");
  StepSeconds(0.5f);
  Drag(Screen({0, 0}), Screen({0, 10}), 3);
  Lua("assert(held == 4, held)");  // The press and its three moves.
  StepSeconds(0.9f);
  Lua("assert(idle == 0)");
  StepSeconds(0.2f);
  Lua("assert(idle == 1)");
  StepSeconds(2);
  Lua("assert(idle == 1)");  // Once per assignment.
}

TEST_F(InputWatchersTest, ATapOnAModelReportsItsObject) {
  Spawn(R"(Object { name = "Rock", position = { 0, 0, 10 }, BoxCollider { size = { 4, 4, 4 } } })");
  const auto camera = SceneObject::Create("Camera")->AddComponent<Camera>();
  const auto clicks = camera->object().AddComponent<ModelClickHandler>();
  std::vector<std::string> hits;
  clicks->onClick = [&](SceneObject* hit) { hits.push_back(hit->name()); };
  Step();
  Tap({270, 480});
  EXPECT_EQ(hits, std::vector<std::string>{"Rock"});
  Tap({270, 480});  // The second tap of a double tap.
  EXPECT_EQ(hits.size(), 1u);
  StepSeconds(1);
  Tap({10, 10});  // Beside it.
  // Two fingers at once.
  Input::PostTouch(0, TouchPhase::kBegan, {270, 480});
  Input::PostTouch(1, TouchPhase::kBegan, {280, 480});
  Step();
  Input::PostTouch(0, TouchPhase::kEnded, {270, 480});
  Input::PostTouch(1, TouchPhase::kEnded, {280, 480});
  Step();
  EXPECT_EQ(hits.size(), 1u);
  // A tap on the UI is the UI's.
  StepSeconds(1);
  Add<Image>("Panel", {0, 0}, {100, 100});
  Step();
  Tap({270, 480});
  EXPECT_EQ(hits.size(), 1u);
  StepSeconds(1);
  Tap({270, 400});
  EXPECT_EQ(hits.size(), 2u);
}

TEST_F(InputWatchersTest, EachTapShowsItsOwnPooledEffect) {
  const auto ripple = Add<Image>("Ripple", {0, 0}, {20, 20})->object().rectTransform();
  ripple->object().SetActive(false);
  const auto effect = canvas->object().AddComponent<MouseEffect>();
  effect->follow = ripple;
  Step();  // Lays the canvas out over the screen.
  const auto shown = [&] {
    std::vector<Vector2> at;
    for (Transform* child : canvas->transform().children()) {
      if (child->object().activeSelf() && child->object().name() == "Ripple(Clone)")
        at.push_back(Cast<RectTransform>(child)->anchoredPosition());
    }
    return at;
  };
  Tap(Screen({100, 50}));
  EXPECT_THAT(shown(), testing::ElementsAre(IsNear(Vector2(100, 50))));
  StepSeconds(0.2f);
  Tap(Screen({-40, 0}));
  EXPECT_EQ(shown().size(), 2u);
  StepSeconds(0.35f);
  EXPECT_THAT(shown(), testing::ElementsAre(IsNear(Vector2(-40, 0))));
  StepSeconds(0.3f);
  EXPECT_TRUE(shown().empty());
  // The pool hands the copies out again.
  Tap(Screen({0, 0}));
  EXPECT_EQ(effect->pool->all.size(), 2u);
  EXPECT_EQ(shown().size(), 1u);

  // Switched off while a tap's effect shows, as a panel that closes on the tap: shown again, it shows no
  // effect left over, and has them all to hand out.
  StepSeconds(0.6f);
  Tap(Screen({60, 60}));
  Tap(Screen({-60, 60}));
  ASSERT_EQ(shown().size(), 2u);
  canvas->object().SetActive(false);
  StepSeconds(0.6f);
  canvas->object().SetActive(true);
  Step();
  EXPECT_TRUE(shown().empty());
  Tap(Screen({0, 0}));
  Tap(Screen({0, 0}));
  EXPECT_EQ(effect->pool->all.size(), 2u) << "both were given back";
  EXPECT_EQ(shown().size(), 2u);
}

}  // namespace
}  // namespace wolf::test
