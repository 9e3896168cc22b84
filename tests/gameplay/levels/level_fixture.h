#pragma once

#include <cstdlib>
#include <fstream>

#include "core/assets/loader.h"
#include "core/startup/app_config.h"
#include "core/startup/atlas_relative.h"
#include "engine/assets/scene_manager.h"
#include "engine/base/random.h"
#include "engine/host/application.h"
#include "engine/host/input.h"
#include "engine/host/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/time.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "gameplay/animals/bear.h"
#include "gameplay/animals/monster.h"
#include "gameplay/animals/sneak_animals.h"
#include "gameplay/animals/wolf.h"
#include "gameplay/flow/game_manager.h"
#include "gameplay/flow/global_parameter.h"
#include "gameplay/levels/battle_ctrl.h"
#include "gameplay/levels/cam_follow.h"
#include "gameplay/levels/joy_stick.h"
#include "gameplay/levels/sneak_ctrl.h"
#include "gameplay/panels/level_panels.h"
#include "gameplay/panels/start_panels.h"
#include "platform/sdk/sdk_services.h"
#include "support/engine_test.h"

namespace wolf::test {

// The shipped levels, loaded from the game's own data as the game loads them.
class LevelTest : public EngineTest {
 public:
  // The stick direction that heads the leader for a world point, given the camera rig's yaw.
  static Vector2 StickToward(float rigYaw, const Vector3& from, const Vector3& to) {
    const float yaw = glm::degrees(std::atan2(to.x - from.x, to.z - from.z));
    const float a = glm::radians(yaw - 90 - rigYaw);
    return {std::cos(a), -std::sin(a)};
  }

 protected:
  LevelTest() {
    AppConfig::Init();
    AtlasRelative::Init();
    Sdks::analytics().Initialize();  // As the start-up does: a won level reports its record.
    GameManager::Init();             // The scene-changed handler shows each scene's panels.
    if (std::getenv("WOLFPACK_SCREENSHOTS")) OpenWindow();
  }

  void Load(const std::string& bundle, int wolfCount = 1, std::uint32_t seed = 1) {
    Random::Seed(seed);
    Preferences::SetInt("wolfcount", wolfCount);
    bool loaded = false;
    Loader::LoadScene(bundle, [&] { loaded = true; });
    ASSERT_TRUE(StepUntil([&] { return loaded; }, 60)) << bundle;
    Step(2);
  }

  // Where a world point falls on the main camera's screen, in fractions.
  static Vector3 OnScreen(const Vector3& world) { return Camera::main()->WorldToViewportPoint(world); }
  static bool IsOnScreen(const Vector3& world) {
    const Vector3 at = OnScreen(world);
    return at.z > 0 && at.x > 0.05f && at.x < 0.95f && at.y > 0.1f && at.y < 0.95f;
  }

  // With WOLFPACK_SCREENSHOTS naming a folder, keeps a picture of the frame there for a person to see.
  void Keep(const std::string& name) {
    const char* folder = std::getenv("WOLFPACK_SCREENSHOTS");
    if (!folder) return;
    const Bytes png = Screenshot().EncodePng();
    std::ofstream(std::filesystem::path(folder) / (name + ".png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }

  // A tap on the middle of a panel's part, as a finger would.
  void TapOn(const Component& part) {
    const auto corners = part.object().rectTransform()->GetWorldCorners();
    Tap((Vector2(corners[0]) + Vector2(corners[2])) * 0.5f);
  }
  // Waits for the scene of that name, through the loading scene.
  [[nodiscard]] bool Reached(std::string_view scene) {
    return StepUntil([&] { return SceneManager::activeScene().name == scene; }, 300);
  }

  // Holds the stick toward `dir` with a finger, as a player does: a press low on the screen shows the
  // stick's base, and the finger then moves from the base's centre the way it wants to go.
  void Hold(const JoyStick& stick, Vector2 dir) {
    if (!down_) {
      down_ = true;
      finger_ = kPress;
      Input::PostTouch(0, TouchPhase::kBegan, finger_);
      Step();
    }
    const Vector2 to = Vector2(stick.bg->position()) + glm::normalize(dir) * kReach;
    if (glm::distance(to, finger_) < 0.5f) return;
    finger_ = to;
    Input::PostTouch(0, TouchPhase::kMoved, finger_);
  }
  void Release() {
    if (!down_) return;
    down_ = false;
    Input::PostTouch(0, TouchPhase::kEnded, finger_);
    Step();
  }
  // A first-time player: steers so that the follower's slot runs over the nearest deer, as a player learns
  // to in a minute, and never lets go of the stick for long.
  float PlayHunt(int kills) {
    CBattleCtrl& controller = *CBattleCtrl::Instance();
    CWolf& leader = *controller.wolf;
    const int food = GameManager::ResCount();
    float seconds = 0;
    float detourUntil = -10;
    Vector3 detour(0);
    int detours = 0;
    Vector3 lastAt(1000);
    while (GameManager::ResCount() - food < kills && seconds < 400) {
      const CWolf* follower = controller.allWolfs.empty() ? nullptr : controller.allWolfs.front().get();
      const Vector3 slotOffset =
          follower ? follower->GetQueuePos() - leader.transform().position() : Vector3(0);
      const CMonster* nearest = nullptr;
      float best = INFINITY;
      for (const auto& deer : controller.monsters) {
        if (!deer || deer->isAttack || deer->IsIn(deer->death) || !deer->object().activeInHierarchy())
          continue;
        const float d = glm::distance(deer->transform().position(), leader.transform().position());
        if (d < best) best = d, nearest = deer.get();
      }
      // Caught on a tree or a rock: a player steers round it for a moment.
      if (glm::distance(leader.transform().position(), lastAt) < 0.2f && seconds > detourUntil + 1) {
        detourUntil = seconds + 1;
        // Each time another way, so that a pocket among trees and rocks is left the way it was entered.
        const float away =
            glm::radians(leader.transform().eulerAngles().y + 90 + 110 * static_cast<float>(detours++));
        detour = leader.transform().position() + Vector3(std::sin(away), 0, std::cos(away)) * 5.0f;
      }
      if (static_cast<int>(seconds * 10) % 10 == 0) lastAt = leader.transform().position();
      if (nearest) {
        Vector3 aim = nearest->transform().position() - slotOffset;
        if (seconds < detourUntil) aim = detour;
        const Vector2 want =
            StickToward(controller.camFollow->rotationOffset, leader.transform().position(), aim);
        Hold(*controller.joystick, want);
      } else {
        Release();
      }
      StepSeconds(0.1f);
      seconds += 0.1f;
    }
    Release();
    return seconds;
  }

  // The world's triangles of everything drawn with the scenery's material: trees, cacti, rocks, bushes.
  struct Triangle {
    Vector3 a, b, c;
  };
  static std::vector<Triangle> SceneryTriangles() {
    std::vector<Triangle> all;
    for (const auto& renderer : SceneObject::FindAll<MeshRenderer>()) {
      const Material* material = renderer->sharedMaterial();
      const auto filter = renderer->object().GetComponent<MeshFilter>();
      if (!material || material->name() != "Materials/Scenery" || !filter || !filter->mesh) continue;
      const Matrix4& toWorld = renderer->transform().localToWorld();
      const Mesh& mesh = *filter->mesh;
      const std::vector<std::uint32_t> corners = mesh.triangles();
      for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
        const auto at = [&](std::size_t k) {
          return Vector3(toWorld * Vector4(mesh.vertices[corners[i + k]], 1));
        };
        all.push_back({at(0), at(1), at(2)});
      }
    }
    return all;
  }
  // Whether the straight way between two points crosses one of the triangles.
  static bool Blocked(const std::vector<Triangle>& triangles, const Vector3& from, const Vector3& to) {
    const Vector3 way = to - from;
    const Vector3 low = glm::min(from, to), high = glm::max(from, to);
    for (const Triangle& t : triangles) {
      if (std::max({t.a.x, t.b.x, t.c.x}) < low.x || std::min({t.a.x, t.b.x, t.c.x}) > high.x ||
          std::max({t.a.z, t.b.z, t.c.z}) < low.z || std::min({t.a.z, t.b.z, t.c.z}) > high.z)
        continue;
      const Vector3 e1 = t.b - t.a, e2 = t.c - t.a, p = glm::cross(way, e2);
      const float det = glm::dot(e1, p);
      if (std::abs(det) < 1e-9f) continue;
      const Vector3 s = from - t.a;
      const float u = glm::dot(s, p) / det;
      const Vector3 q = glm::cross(s, e1);
      const float v = glm::dot(way, q) / det;
      const float along = glm::dot(e2, q) / det;
      if (u >= 0 && v >= 0 && u + v <= 1 && along > 0 && along < 1) return true;
    }
    return false;
  }
  // Places where, seen from `offset` above and behind them, the scenery stands in the way to a wolf's body:
  // a few, apart from one another, over the middle of the level.
  static std::vector<Vector3> HiddenPlaces(const std::vector<Triangle>& scenery, const Vector3& offset) {
    std::vector<Vector3> found;
    for (float x = -30; x <= 30 && found.size() < 4; x += 1.5f) {
      for (float z = -30; z <= 30 && found.size() < 4; z += 1.5f) {
        const Vector3 at(x, 0, z);
        const bool apart =
            std::ranges::all_of(found, [&](const Vector3& other) { return glm::distance(at, other) > 8; });
        if (apart && Hidden(scenery, at + offset, at)) found.push_back(at);
      }
    }
    return found;
  }
  // Whether the scenery stands in the way from `eye` to the whole of a wolf's body standing at `at`.
  static bool Hidden(const std::vector<Triangle>& scenery, const Vector3& eye, const Vector3& at) {
    return std::ranges::all_of(kBody, [&](const Vector3& part) { return Blocked(scenery, eye, at + part); });
  }
  static constexpr std::array kBody{Vector3(0, 1, 0),    Vector3(0.6f, 1, 0),  Vector3(-0.6f, 1, 0),
                                    Vector3(0, 1, 0.6f), Vector3(0, 1, -0.6f), Vector3(0, 1.5f, 0)};

  // How many pixels of the black wolf the screen shows: those that change when its body is taken away
  // and are its own near-black fur, not its shadow on the ground.
  int PixelsOf(const Component& wolf) {
    Step();
    const Bitmap with = Screenshot();
    SceneObject& body = wolf.transform().Find("Model")->object();
    body.SetActive(false);
    Step();
    const Bitmap without = Screenshot();
    body.SetActive(true);
    Step();
    int count = 0;
    for (std::size_t i = 0; i < with.pixels().size(); ++i) {
      const Color32 a = with.pixels()[i], b = without.pixels()[i];
      const int change = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
      const bool fur =
          std::max({a.r, a.g, a.b}) < 110 && std::max({a.r, a.g, a.b}) - std::min({a.r, a.g, a.b}) < 30;
      count += change > 30 && (fur || (a.r > 150 && a.g < 90));  // Or its red collar.
    }
    return count;
  }

  // The height, as a fraction of the screen's, under which nothing of the counters' row covers the level.
  static float BelowTheCounters() {
    auto& ui = UIMgr::Instance();
    float below = 1;
    for (const Text* counter : {ui.GetUI<JoystickPanel>(false, UILayer::Middle)->totalTxt.get(),
                                ui.GetUI<ResInfoPanel>(false, UILayer::Middle)->ResTxt.get()}) {
      below = std::min(
          below, counter->rectTransform().GetWorldCorners()[0].y / static_cast<float>(Screen::height()));
    }
    return below;
  }

  // What a player who has never seen the level meets, who knows only what the screen shows.
  struct SightPlay {
    float seconds = 0;       // Of game time, to the last kill or to the limit.
    float blindSeconds = 0;  // With no deer on the screen.
  };
  // Plays the pack hunt by sight alone: each tenth of a second it looks for the deer that the main camera
  // shows below the counters, and steers so that the grey wolf runs at the nearest of them on the
  // screen. With none in sight it sweeps: it runs straight on and turns, always the same way, when the
  // edge of the ground comes into view ahead. Stopped by a tree or a rock, it steers round for a second.
  // A deer that left the screen is forgotten.
  SightPlay PlayBySight(int kills, float limit) {
    CBattleCtrl& controller = *CBattleCtrl::Instance();
    CWolf& leader = *controller.wolf;
    const int food = GameManager::ResCount();
    SightPlay play;
    float heading = leader.transform().eulerAngles().y;  // World yaw of the sweep.
    Vector3 lastAt = leader.transform().position();
    float stuckSince = 0;
    float detourUntil = -1;
    Vector3 detour(0);
    int detours = 0;
    while (GameManager::ResCount() - food < kills && play.seconds < limit) {
      const Camera& camera = *Camera::main();
      const float below = BelowTheCounters();
      const Vector3 leaderAt = leader.transform().position();
      const CWolf* grey = controller.allWolfs.empty() ? nullptr : controller.allWolfs.front().get();
      const Vector3 greyOnScreen =
          camera.WorldToViewportPoint(grey ? grey->transform().position() : leaderAt);
      const CMonster* seen = nullptr;
      float best = INFINITY;
      for (const auto& deer : controller.monsters) {
        if (!deer || deer->IsIn(deer->death) || !deer->object().activeInHierarchy()) continue;
        const Vector3 at = camera.WorldToViewportPoint(deer->transform().position());
        if (at.z <= 0 || at.x < 0.02f || at.x > 0.98f || at.y < 0.02f || at.y > below) continue;
        const float d = glm::distance(Vector2(at), Vector2(greyOnScreen));
        if (d < best) best = d, seen = deer.get();
      }
      if (glm::distance(leaderAt, lastAt) > 0.3f) {
        lastAt = leaderAt;
        stuckSince = play.seconds;
      }
      const auto ahead = [&](float yaw) {
        return leaderAt + Vector3(std::sin(glm::radians(yaw)), 0, std::cos(glm::radians(yaw))) * 8.0f;
      };
      const auto open = [](const Vector3& at) { return std::max(std::abs(at.x), std::abs(at.z)) < 36; };
      const bool stuck = play.seconds - stuckSince > 0.6f;
      if (stuck) {
        // Round what stops it for a second, each time another way, so that a pocket among trees and
        // rocks is left the way it was entered.
        detourUntil = play.seconds + 1;
        detour = ahead(leader.transform().eulerAngles().y + 90 + 110 * static_cast<float>(detours++));
        stuckSince = play.seconds;
        heading += 70;  // And sweeps on another way.
      }
      Vector3 aim;
      if (play.seconds < detourUntil) {
        aim = detour;
        if (!seen) play.blindSeconds += 0.1f;
      } else if (seen) {
        // The grey wolf onto the deer: the leader aims that far beside it.
        const Vector3 beside = grey ? grey->transform().position() - leaderAt : Vector3(0);
        aim = seen->transform().position() - Vector3(beside.x, 0, beside.z);
        heading = glm::degrees(std::atan2(aim.x - leaderAt.x, aim.z - leaderAt.z));
      } else {
        play.blindSeconds += 0.1f;
        if (!open(ahead(heading))) {
          heading += 100;
          for (int turn = 0; turn < 3 && !open(ahead(heading)); ++turn) heading += 60;
        }
        aim = ahead(heading);
      }
      Hold(*controller.joystick, StickToward(controller.camFollow->rotationOffset, leaderAt, aim));
      StepSeconds(0.1f);
      play.seconds += 0.1f;
    }
    Release();
    return play;
  }

  // The kill counter reads "Complete" once the level's target is reached, and the level-complete panel
  // follows two seconds later.
  void ExpectTheLevelWon(int kills) {
    auto& ui = UIMgr::Instance();
    const auto counter = ui.GetUI<JoystickPanel>(false, UILayer::Middle);
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->score, kills);
    EXPECT_EQ(counter->totalTxt->text(), "Complete");
    EXPECT_FALSE(ui.panelDic.contains("TaskCompletePanel"));
    StepSeconds(2.1f);
    const auto done = ui.GetUI<TaskCompletePanel>(false, UILayer::Middle);
    ASSERT_TRUE(done);
    EXPECT_TRUE(done->object().activeInHierarchy());
  }

  // Every wounded wolf of the pack shows its bar, filled to its health; no other bar shows.
  static void ExpectTheHealthBars() {
    const auto bars = UIMgr::Instance().GetUI<HPPanel>(false, UILayer::Middle);
    ASSERT_TRUE(bars);
    std::vector<Ref<CWolf>> pack = CBattleCtrl::Instance()->allWolfs;
    if (CBattleCtrl::Instance()->wolf) pack.push_back(CBattleCtrl::Instance()->wolf);
    std::size_t wounded = 0;
    for (const Ref<CWolf>& wolf : pack) {
      if (!wolf || wolf->HP <= 0 || wolf->HP >= CWolf::MaxHP) continue;
      ++wounded;
      const Ref<SceneObject> bar = bars->BarOf(*wolf);
      ASSERT_TRUE(bar && bar->activeInHierarchy()) << wolf->object().name() << " at " << wolf->HP;
      EXPECT_FLOAT_EQ(bar->transform().GetChild(0).object().GetComponent<Image>()->fillAmount(),
                      wolf->HP / CWolf::MaxHP);
    }
    std::size_t shown = 0;
    for (const Transform* bar : bars->HPTrans->children()) shown += bar->object().activeSelf();
    EXPECT_EQ(shown, wounded) << "the fallen wolves' bars are hidden";
  }

  // Runs the leader next to the bear and lets go, so that it bites with the pack. True when the
  // leader falls first.
  bool FightTheBear() {
    CBattleCtrl& controller = *CBattleCtrl::Instance();
    const Ref<CWolf> leader = controller.wolf;
    const Ref<CBear> bear = controller.bear;
    for (int step = 0; step < 4000; ++step) {  // Of 0.1 s.
      if (!leader || leader->HP <= 0) return true;
      if (!bear || !bear->isAlive) return false;
      const Vector3 at = leader->transform().position();
      const Vector3 target = bear->transform().position() - Vector3(0, 0, 2.2f);
      if (bear->IsIn(bear->attack2) && bear->attack2.elapsed() > 2.2f && !kept_) {
        kept_ = true;
        Keep("snow_scene_fight");
      }
      if (step % 50 == 0) ExpectTheHealthBars();
      if (glm::distance(at, target) > 0.6f) {
        Hold(*controller.joystick, StickToward(controller.camFollow->rotationOffset, at, target));
      } else {
        Release();
      }
      StepSeconds(0.1f);
    }
    ADD_FAILURE() << "the fight did not end";
    return false;
  }

 private:
  static constexpr Vector2 kPress{270, 250};  // Screen pixels: low and central, clear of every button.
  static constexpr float kReach = 110;        // Screen pixels from the base's centre.
  bool kept_ = false;
  bool down_ = false;
  Vector2 finger_{0};
};

}  // namespace wolf::test
