#include <set>

#include "engine/base/unicode.h"
#include "engine/host/application.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/text_generator.h"
#include "gameplay/animals/panel_calls.h"
#include "gameplay/audio/audio_mgr.h"
#include "gameplay/framework/pool_mgr.h"
#include "gameplay/levels/level_fixture.h"
#include "gameplay/panels/start_panels.h"
#include "ui_behaviours/adapters/notch_adjust.h"

namespace wolf::test {
namespace {

// A part of a panel as the player sees it, in screen pixels.
struct Box {
  std::string name;
  Vector2 min, max;
  Vector2 center() const { return (min + max) * 0.5f; }
  bool Overlaps(const Box& other) const {
    return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
  }
};

struct ScreenSize {
  int width, height;
};

// The shipped panels at the screen sizes of common phones: every part on screen, the top row's parts
// apart, every text large enough to read. With WOLFPACK_SCREENSHOTS the pictures are kept.
class HudTest : public LevelTest, public testing::WithParamInterface<ScreenSize> {
 protected:
  static constexpr float kSmallestText = 17;  // Pixels: what a phone held at arm's length still shows.

  HudTest() {
    OpenWindow(GetParam().width, GetParam().height);
    // As the start-up marks a screen taller than twice its width: a 20:9 phone's notch covers a band.
    if (GetParam().height > 2 * GetParam().width) NotchAdjust::isNotch = true;
  }

  // The band at the top that a notched screen's camera covers, in screen pixels.
  static float NotchBand() {
    return NotchAdjust::isNotch
               ? NotchAdjust::notchWidth * UIMgr::Instance().UICanvas->GetComponent<Canvas>()->scaleFactor()
               : 0;
  }

  std::string Named(const std::string& what) const {
    return fmt::format("{}x{}_{}", GetParam().width, GetParam().height, what);
  }

  static Ref<SceneObject> Part(const std::string& panel, std::string_view path) {
    const auto found = UIMgr::Instance().panelDic.find(panel);
    if (found == UIMgr::Instance().panelDic.end() || !found->second) return nullptr;
    const auto child =
        path.empty() ? Ref<Transform>(&found->second->transform()) : found->second->transform().Find(path);
    return child ? Ref<SceneObject>(&child->object()) : nullptr;
  }

  static Box OnScreen(const SceneObject& part) {
    const auto corners = part.rectTransform()->GetWorldCorners();
    return {part.name(), Vector2(corners[0]), Vector2(corners[2])};
  }

  // Every part named is there, shown, and wholly on screen, below a notch's band; the parts do not cover one
  // another.
  static void ExpectApartOnScreen(const std::vector<std::pair<std::string, std::string>>& parts) {
    std::vector<Box> boxes;
    for (const auto& [panel, path] : parts) {
      const auto part = Part(panel, path);
      ASSERT_TRUE(part && part->activeInHierarchy()) << panel << "/" << path;
      const Box box = OnScreen(*part);
      EXPECT_TRUE(box.min.x >= 0 && box.min.y >= 0 && box.max.x <= Screen::width() &&
                  box.max.y <= Screen::height())
          << panel << "/" << path << " lies off the screen";
      EXPECT_LE(box.max.y, static_cast<float>(Screen::height()) - NotchBand())
          << panel << "/" << path << " lies under the notch";
      boxes.push_back(box);
    }
    for (std::size_t a = 0; a < boxes.size(); ++a) {
      for (std::size_t b = a + 1; b < boxes.size(); ++b)
        EXPECT_FALSE(boxes[a].Overlaps(boxes[b])) << boxes[a].name << " covers " << boxes[b].name;
    }
  }

  // Every text shown on the panels' canvas is at least kSmallestText pixels high.
  static void ExpectReadableTexts() {
    for (const auto& text : UIMgr::Instance().UICanvas->GetComponentsInChildren<Text>()) {
      if (text->text().empty()) continue;
      const float pixels = static_cast<float>(text->fontSize()) * text->transform().lossyScale().y;
      EXPECT_GE(pixels, kSmallestText) << text->object().name() << " \"" << text->text() << "\"";
    }
  }

  // Every text shown on the panels' canvas fits its box: no line cut off, no word broken in two, no ink
  // beyond its sides.
  static void ExpectTextsFit() {
    for (const auto& text : UIMgr::Instance().UICanvas->GetComponentsInChildren<Text>()) {
      if (text->text().empty()) continue;
      const Rect box = text->rectTransform().rect();
      const TextGenerationSettings settings = text->GetGenerationSettings(box.size());
      TextGenerator laid;
      laid.Populate(text->text(), settings);
      const std::u16string units = ToUtf16(text->text());
      const std::string where = fmt::format("{} \"{}\" in {:.0f}x{:.0f} at size {}", text->object().name(),
                                            text->text(), box.width, box.height, text->fontSize());
      EXPECT_EQ(laid.characterCountVisible(), static_cast<int>(units.size())) << where << ": lines cut off";
      for (const UILineInfo& line : laid.lines()) {
        if (line.startCharIdx == 0 || line.startCharIdx >= static_cast<int>(units.size())) continue;
        const char16_t before = units[line.startCharIdx - 1];
        EXPECT_TRUE(before == u' ' || before == u'\n') << where << ": a word broken in two";
      }
      const Vector2 pixels = settings.generationExtents;
      const Rect ink = laid.rectExtents();
      constexpr float kSlack = 2;  // Pixels of a glyph's edge.
      EXPECT_TRUE(ink.min().x >= -settings.pivot.x * pixels.x - kSlack &&
                  ink.max().x <= (1 - settings.pivot.x) * pixels.x + kSlack)
          << where << ": ink beyond the box's sides";
    }
  }

  // The counters and buttons draw over the wolves' bars and the damage numbers, which may pass under them.
  static void ExpectTheCountersOnTop() {
    const auto order = [](const std::string& panel) {
      const Ref<SceneObject> root = Part(panel, "");
      EXPECT_TRUE(root) << panel;
      if (!root) return std::tuple(-1, -1, -1);
      // Canvases draw by their order, and within one canvas the panels' layers and the panels in turn.
      const Ref<Canvas> canvas = root->GetComponentInParent<Canvas>();
      return std::tuple(canvas->renderOrder(), root->transform().parent()->siblingIndex(),
                        root->transform().siblingIndex());
    };
    for (const char* counter : {"ResInfoPanel", "JoystickPanel", "BearHPPanel", "MenuPanel"}) {
      for (const char* under : {"HPPanel", "DamageTextPanel"})
        EXPECT_GT(order(counter), order(under)) << counter << " draws under " << under;
    }
  }

  void TapOn(const Ref<Button>& button) { Tap(OnScreen(button->object()).center()); }
};

TEST_P(HudTest, TheLevelPanelsFitTheScreenAndReadWell) {
  Load("snow_scene", 3);
  CBattleCtrl& controller = *CBattleCtrl::Instance();
  const Ref<CWolf> follower = controller.allWolfs.front();
  follower->SetCurrentHP(40);
  controller.wolf->SetCurrentHP(70);
  // Next to the bear, which engages the pack and shows its bar.
  controller.wolf->transform().SetPosition(controller.bear->transform().position() - Vector3(0, 0, 6));
  ASSERT_TRUE(StepUntil([] { return CBattleCtrl::Instance()->isAttackBear; }, 30));
  controller.bear->SetCurrentHP(620);
  panel_calls::ShowDamage(controller.bear->transform().position(), 10, Color(1, 0, 0, 1), 50);
  StepSeconds(0.4f);
  ExpectApartOnScreen({{"ResInfoPanel", "FoodBar"},
                       {"JoystickPanel", "Counter"},
                       {"MenuPanel", "PauseBtn"},
                       {"BearHPPanel", "HPTrans"}});
  ExpectReadableTexts();
  ExpectTextsFit();

  // The bars ride above their wolves.
  const auto bars = UIMgr::Instance().GetUI<HPPanel>(false, UILayer::Bottom);
  for (const Ref<CWolf>& wolf : {controller.wolf, follower}) {
    const Ref<SceneObject> bar = bars->BarOf(*wolf);
    ASSERT_TRUE(bar && bar->activeInHierarchy());
    const Vector2 at(Camera::main()->WorldToScreenPoint(wolf->transform().position()));
    EXPECT_NEAR(OnScreen(*bar).center().x, at.x, 2);
    EXPECT_GT(OnScreen(*bar).min.y, at.y + HPPanel::kLift);
  }
  ExpectTheCountersOnTop();
  Keep(Named("snow_scene_hud"));

  const auto menu = UIMgr::Instance().GetUI<MenuPanel>(false, UILayer::Top);
  TapOn(menu->PauseBtn);
  EXPECT_EQ(Time::timeScale(), 0);
  ExpectApartOnScreen({{"MenuPanel", "MenuTrans/Card/Title"},
                       {"MenuPanel", "MenuTrans/ContinueBtn"},
                       {"MenuPanel", "MenuTrans/ReturnBtn"}});
  ExpectReadableTexts();
  ExpectTextsFit();
  Keep(Named("menu"));
  TapOn(menu->ContinueBtn);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(menu->MenuTrans->object().activeSelf());

  // The bear's death: the counter says so, and the level-complete panel comes.
  UIMgr::Instance().GetUI<JoystickPanel>(false, UILayer::Bottom)->AddScore();
  ASSERT_EQ(UIMgr::Instance().GetUI<JoystickPanel>(false, UILayer::Bottom)->totalTxt->text(), "Complete");
  UIMgr::Instance().ShowUI<TaskCompletePanel>(UILayer::Middle);
  StepSeconds(0.5f);
  ExpectApartOnScreen({{"TaskCompletePanel", "BG/Card/Icon"},
                       {"TaskCompletePanel", "BG/Card/Title"},
                       {"TaskCompletePanel", "BG/Card/Txt"},
                       {"TaskCompletePanel", "BG/ReturnBtn"}});
  ExpectReadableTexts();
  ExpectTextsFit();
  Keep(Named("task_complete"));
}

// Through a whole bear fight of a large pack, every damage number shows at its own hit: the bear's bites
// at a wolf, the pack's bites at the bear. Each is measured in the frame in which it appears.
TEST_P(HudTest, EveryDamageNumberOfABearFightShowsAtItsHit) {
  Load("snow_scene", 9);
  CBattleCtrl& controller = *CBattleCtrl::Instance();
  const Ref<CWolf> leader = controller.wolf;
  const Ref<CBear> bear = controller.bear;
  const float tolerance = 20.0f * static_cast<float>(Screen::width()) / 540;
  const auto onScreen = [](const Vector3& world) {
    return Vector2(Camera::main()->WorldToScreenPoint(world));
  };
  std::vector<SceneObject*> lastShown;
  int measured = 0, reused = 0;
  std::set<SceneObject*> seen;
  for (int frame = 0; frame < 60 * 300 && bear && bear->isAlive && leader && leader->HP > 0; ++frame) {
    if (frame % 6 == 0) {
      const Vector3 at = leader->transform().position();
      const Vector3 target = bear->transform().position() - Vector3(0, 0, 2.2f);
      if (glm::distance(at, target) > 0.6f) {
        Hold(*controller.joystick, StickToward(controller.camFollow->rotationOffset, at, target));
      } else {
        Release();
      }
    }
    Step();
    std::vector<SceneObject*> shown;
    for (const auto& number : SceneObject::FindAll<DamageTxt>()) shown.push_back(&number->object());
    for (SceneObject* number : shown) {
      if (std::ranges::find(lastShown, number) != lastShown.end()) continue;
      const Ref<Text> text = number->GetComponent<Text>();
      ASSERT_TRUE(text && text->text().starts_with("-")) << "a shown number has its text";
      const Vector2 place(number->transform().position());
      float miss = INFINITY;
      if (text->color() == Color(1, 0, 0, 1)) {
        miss = glm::distance(place, onScreen(bear->transform().position()));
      } else {
        for (const Ref<CWolf>& wolf : controller.allWolfs) {
          if (wolf) miss = std::min(miss, glm::distance(place, onScreen(wolf->transform().position())));
        }
        miss = std::min(miss, glm::distance(place, onScreen(leader->transform().position())));
      }
      EXPECT_LT(miss, tolerance) << text->text() << " number " << measured << " at " << place.x << ", "
                                 << place.y;
      ++measured;
      reused += !seen.insert(number).second;
    }
    lastShown = shown;
  }
  Release();
  ExpectTheCountersOnTop();
  EXPECT_FALSE(bear && bear->isAlive) << "the pack won";
  EXPECT_GT(reused, 20) << "numbers came back from the pool";
  EXPECT_GT(measured, 40);
}

// A number whose panel goes before the number arrives is parked once: later hits take an object each,
// and every one of them shows.
TEST_P(HudTest, ANumberWhosePanelWentIsParkedOnce) {
  Load("snow_scene", 3);
  const Ref<CBear> bear = CBattleCtrl::Instance()->bear;
  panel_calls::ShowDamage(bear->transform().position(), 10, Color(1, 0, 0, 1), 50);
  // The hunt ends before the template comes.
  DestroyImmediate(UIMgr::Instance().panelDic.at("DamageTextPanel"));
  StepSeconds(1.5f);
  const auto& parked = PoolMgr::Instance().pool1Dic.at(std::string(DamageTextPanel::kTemplate)).poolList;
  EXPECT_EQ(parked.size(), 1u);

  panel_calls::ShowDamage(bear->transform().position(), 11, Color(1, 0, 0, 1), 50);
  panel_calls::ShowDamage(bear->transform().position(), 12, Color(1, 0, 0, 1), 50);
  ASSERT_TRUE(StepUntil([] { return SceneObject::FindAll<DamageTxt>().size() == 2; }, 10));
  std::set<std::string> texts;
  for (const auto& number : SceneObject::FindAll<DamageTxt>())
    texts.insert(number->object().GetComponent<Text>()->text());
  EXPECT_EQ(texts, (std::set<std::string>{"-11", "-12"}));
  StepSeconds(1.5f);
  EXPECT_TRUE(SceneObject::FindAll<DamageTxt>().empty());
  EXPECT_EQ(parked.size(), 2u);
}

TEST_P(HudTest, TheDenAndTheStealthHuntFitTheScreenAndReadWell) {
  Preferences::SetInt("rescount", 99'999);  // A long-kept store, and the largest pack.
  Load("start_scene", GameManager::wolfMaxCount);
  StepSeconds(0.5f);
  UIMgr::Instance().GetUI<ResInfoPanel>(false, UILayer::Bottom)->ShowWolfCount();
  ExpectApartOnScreen({{"ResInfoPanel", "FoodBar"},
                       {"ResInfoPanel", "WolfTxt/Bar"},
                       {"MatingFightPanel", "content/matingBtn"},
                       {"MatingFightPanel", "content/fightBtn"},
                       {"MatingFightPanel", "content/GuideTrans"}});
  // The leader stands in view, not behind the den's buttons or its hint.
  const Transform& leader = SceneObject::Find("Pack/Wolf")->transform();
  for (const float height : {0.0f, 0.6f, 1.2f}) {
    const Vector2 at(Camera::main()->WorldToScreenPoint(leader.position() + Vector3(0, height, 0)));
    for (const char* part : {"content/matingBtn", "content/fightBtn", "content/GuideTrans"}) {
      const Box box = OnScreen(*Part("MatingFightPanel", part));
      EXPECT_FALSE(at.x > box.min.x && at.x < box.max.x && at.y > box.min.y && at.y < box.max.y)
          << "the leader stands behind " << part;
    }
  }
  ExpectReadableTexts();
  ExpectTextsFit();
  Keep(Named("start_scene"));
  UIMgr::Instance().GetUI<TipInfoPanel>(true, UILayer::Top)->InitContent("Reach Population Limit!");
  StepSeconds(0.3f);
  ExpectApartOnScreen({{"TipInfoPanel", "BGTrans/BGImg/Txt"}, {"MatingFightPanel", "content/fightBtn"}});
  ExpectReadableTexts();
  ExpectTextsFit();
  Keep(Named("toast"));
  UIMgr::Instance().GetUI<LevelChoosePanel>(true, UILayer::Middle);
  Step();
  ExpectApartOnScreen({{"LevelChoosePanel", "content/levels/level1"},
                       {"LevelChoosePanel", "content/levels/level1 (2)"},
                       {"LevelChoosePanel", "content/levels/level1 (1)"},
                       {"LevelChoosePanel", "content/closeBtn"}});
  ExpectReadableTexts();
  ExpectTextsFit();
  Keep(Named("level_choose"));

  UIMgr::Instance().HideUI<TipInfoPanel>();
  UIMgr::Instance().GetUI<LoadingScenePanel>(true, UILayer::Middle);
  Step();
  ExpectApartOnScreen({{"LoadingScenePanel", "Txt"}, {"LoadingScenePanel", "Ring"}});
  Keep(Named("loading"));

  Load("forest_stealth");
  UIMgr::Instance().ShowUI<ScreenEffectPanel>(UILayer::Bottom);
  StepSeconds(0.5f);
  ExpectApartOnScreen({{"ResInfoPanel", "FoodBar"}, {"JoystickPanel", "Counter"}, {"MenuPanel", "PauseBtn"}});
  Keep(Named("forest_stealth_bush"));
}

class LeaveTheHuntTest : public LevelTest {
 protected:
  // A tap of a second finger, while the first holds the stick.
  void TapWithAnotherFinger(const Component& part) {
    const auto corners = part.object().rectTransform()->GetWorldCorners();
    const Vector2 at = (Vector2(corners[0]) + Vector2(corners[2])) * 0.5f;
    Input::PostTouch(1, TouchPhase::kBegan, at);
    Step();
    Input::PostTouch(1, TouchPhase::kEnded, at);
    Step();
  }
  static int Running() {
    int running = 0;
    for (const auto& source : AudioMgr::Instance().allAudioSources)
      running += source->isPlaying() && source->clip && source->clip->name() == "Audios/wolf_run";
    return running;
  }
};

// A thumb on the stick, the other on pause and "Back to the den": the leader's running sound ends with
// the hunt, in both kinds of hunt.
TEST_F(LeaveTheHuntTest, NothingOfARunPlaysOnInTheDen) {
  for (const char* bundle : {"forest_scene", "forest_stealth"}) {
    Load(bundle);
    const auto sneak = SceneObject::Find("Controller")
                           ? SceneObject::Find("Controller")->GetComponent<CSneakCtrl>()
                           : nullptr;
    const Ref<JoyStick> stick = sneak ? sneak->joystick : CBattleCtrl::Instance()->joystick;
    for (int i = 0; i < 10; ++i) {
      Hold(*stick, Vector2(0, 1));
      StepSeconds(0.1f);
    }
    ASSERT_EQ(Running(), 1) << bundle << ": the leader runs";
    const auto menu = UIMgr::Instance().GetUI<MenuPanel>(false, UILayer::Top);
    TapWithAnotherFinger(*menu->PauseBtn);
    ASSERT_TRUE(menu->MenuTrans->object().activeInHierarchy());
    TapWithAnotherFinger(*menu->ReturnBtn);
    ASSERT_TRUE(Reached("start_scene"));
    StepSeconds(1);
    EXPECT_EQ(Running(), 0) << bundle << ": the run goes on in the den";
    Release();
  }
}

INSTANTIATE_TEST_SUITE_P(Phones, HudTest,
                         testing::Values(ScreenSize{540, 960}, ScreenSize{720, 1280}, ScreenSize{1080, 2400},
                                         ScreenSize{768, 1024}),
                         [](const auto& info) {
                           return fmt::format("{}x{}", info.param.width, info.param.height);
                         });

}  // namespace
}  // namespace wolf::test
