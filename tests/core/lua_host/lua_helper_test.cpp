/*
 * Covers the helper functions offered to scripts: path, bit and text conversions, file operations,
 * per-frame and key callbacks, layers, restart and animator clip lengths. Pure value checks run as
 * plain tests, while those that need a scene, Lua or a temporary folder use the engine fixture.
 * Callbacks belong to one shared helper object, and posted keys reach them at the next Step, so
 * the tests post input, step, and then compare what was recorded.
 */
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "core/lua_host/lua_helper.h"
#include "core/util/effect_placeholder.h"
#include "core/util/yield_helper.h"
#include "engine/anim/animator.h"
#include "engine/base/error.h"
#include "engine/host/application.h"
#include "engine/host/input.h"
#include "engine/host/window.h"
#include "engine/scene/layers.h"
#include "engine/types/type_builder.h"
#include "engine/ui/event_system.h"
#include "support/engine_test.h"

namespace wolf::test {
namespace {

// The forced flag tells a layer filled in through ForceLayer from one the test wrote directly into
// the field.
struct Placeholder : Component, IEffectPlaceholder {
  static void Describe(TypeBuilder<Placeholder, Component>&) {}
  const std::string& layerName() const override { return layer; }
  void ForceLayer(const std::string& name) override {
    layer = name;
    forced = true;
  }
  std::string layer;
  bool forced = false;
};

const RegisterTypes<Placeholder> kTypes;

using LuaHelperTest = EngineTest;

TEST(LuaHelperValuesTest, PathsBitsAndTexts) {
  const std::tuple<const char*, const char*, const char*> joins[] = {{"x/", "/y", "x/y"},
                                                                     {"x", "y", "x/y"},
                                                                     {"x/", "y", "x/y"},
                                                                     {"x", "/y", "x/y"},
                                                                     {"http://h//", "//a", "http://h/a"},
                                                                     {"http://", "/a", "http://a"}};
  for (const auto& [a, b, joined] : joins)
    EXPECT_EQ(LuaHelper::UrlPathCombine(a, b), joined) << a << " " << b;
  EXPECT_EQ(LuaHelper::PathCombine("a\\b", "c.txt"), "a/b/c.txt");
  EXPECT_EQ(LuaHelper::GetPathFileName("a/b\\c.txt"), "c.txt");
  EXPECT_EQ(LuaHelper::GetPathFileName("plain"), "plain");

  // The shift count wraps at 32 bits: 33 acts as 1, so 1 becomes 2. A shift by 31 reaches the sign
  // bit, and the right shift below keeps the sign.
  EXPECT_EQ(LuaHelper::BitSHL(1, 33), 2);
  EXPECT_EQ(LuaHelper::BitSHL(1, 31), INT32_MIN);
  EXPECT_EQ(LuaHelper::BitSHR(-8, 1), -4);
  EXPECT_EQ(LuaHelper::BitNOT(0), -1);
  // The number holds two 16-bit units, low one first. For 65 the upper unit is zero and is kept as
  // a character, so the expected text needs an explicit length of 2.
  EXPECT_EQ(LuaHelper::ConvertUnicodeToString(65), std::string("A\0", 2));
  // A surrogate pair packed high unit first: U+1F600.
  EXPECT_EQ(LuaHelper::ConvertUnicodeToString(0xD83D + (0xDE00 << 16)), "😀");

  const std::string text = "a b/c?d=é&x~";
  // A space becomes a plus, é is escaped as its two UTF-8 bytes, and the tilde stays as it is.
  EXPECT_EQ(LuaHelper::EscapeURL(text), "a+b%2Fc%3Fd%3D%C3%A9%26x~");
  EXPECT_EQ(LuaHelper::UnEscapeURL(LuaHelper::EscapeURL(text)), text);
  // A percent sign without two hex digits after it is kept as text.
  EXPECT_EQ(LuaHelper::UnEscapeURL("100%"), "100%");
  EXPECT_EQ(LuaHelper::FromBase64String(LuaHelper::ToBase64String({0, 255, 7})), (Bytes{0, 255, 7}));
  EXPECT_THROW(LuaHelper::FromBase64String("*"), Error);
  // Too large for 32 bits, and it must come out in full, without an exponent.
  EXPECT_EQ(LuaHelper::LuaToString(1735000000123), "1735000000123");

  // The arguments are x, y, width, height and then the point. The near edges belong to the
  // rectangle and the far ones do not, so x = 2 is outside. A negative size extends the other way:
  // from 2 with width -2 covers 0 to 2.
  EXPECT_TRUE(LuaHelper::RectContains(0, 0, 2, 2, 0, 0));
  EXPECT_FALSE(LuaHelper::RectContains(0, 0, 2, 2, 2, 1));
  EXPECT_TRUE(LuaHelper::RectContains(2, 2, -2, -2, 1, 1));
  for (int i = 0; i < 50; ++i) {
    const float value = LuaHelper::RandomFloat(-1, 1);
    EXPECT_TRUE(value >= -1 && value <= 1);
  }
  // Local wall-clock milliseconds: the UTC count plus the zone's offset, here three hours east.
  setenv("TZ", "UTC-3", 1);
  tzset();
  const double utc =
      std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
  // Three hours are 10,800,000 ms; the one-second tolerance covers the time between the two clock
  // readings.
  EXPECT_NEAR(LuaHelper::GetMillisecond() - utc, 3 * 3'600'000.0, 1'000.0);
}

TEST_F(LuaHelperTest, FileOperations) {
  WriteTree(temp.path(), {{"a/file.txt", "x"}});
  EXPECT_TRUE(LuaHelper::FileExists(temp / "a/file.txt"));
  EXPECT_FALSE(LuaHelper::FileExists(temp / "a"));
  EXPECT_TRUE(LuaHelper::DirectoryExists(temp / "a"));
  EXPECT_TRUE(LuaHelper::CopyDirectory(temp / "a", temp / "b"));
  EXPECT_TRUE(LuaHelper::FileDelete(temp / "a/file.txt"));
  EXPECT_TRUE(LuaHelper::FileDelete(temp / "a/file.txt"));  // There was none.
  // A folder is not deleted as a file: the call returns false and logs an error instead of
  // throwing.
  EXPECT_FALSE(LuaHelper::FileDelete(temp / "b"));
  EXPECT_EQ(TakeErrors("cannot delete"), 1);
  // Passing true empties an existing folder, so the copied file is gone afterwards.
  EXPECT_TRUE(LuaHelper::CheckDirectory(temp / "b", true));
  EXPECT_FALSE(LuaHelper::FileExists(temp / "b/file.txt"));
}

TEST_F(LuaHelperTest, CallbacksRunInOrderAndEscapeStopsWhileInputIsClosed) {
  const auto events = SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
  // The same function is registered twice on purpose: registrations are not merged, so it runs
  // twice a frame.
  Lua(R"lua(
    calls = {}
    local function update() table.insert(calls, "update") end
    LuaHelper.ListenUpdate(update)
    LuaHelper.ListenUpdate(update)
    LuaHelper.ListenEsc(function() table.insert(calls, "esc") end)
    LuaHelper.ListenEnter(function() table.insert(calls, "enter") end)
    LuaHelper.ListenGameFocus(function(focused) table.insert(calls, "focus " .. tostring(focused)) end)
    LuaHelper.ListenGamePause(function(paused) table.insert(calls, "pause " .. tostring(paused)) end)
  )lua");
  EXPECT_EQ(LuaHelper::instance().object().path(), "SingtonMng/LuaHelper");
  const auto calls = [&] {
    // Reading the list also clears it, so each check sees only what was called since the last one.
    const auto list = Lua("local c = calls; calls = {}; return c").As<std::vector<std::string>>().value();
    return list;
  };
  Step();
  EXPECT_EQ(calls(), (std::vector<std::string>{"update", "update"}));

  Input::PostKey(Key::kEscape, true);
  Step();
  // Released after the step, so the next post counts as a new press.
  Input::PostKey(Key::kEscape, false);
  EXPECT_EQ(calls(), (std::vector<std::string>{"esc", "update", "update"}));

  // Closing input disables the event system and holds back the escape callback, while update
  // callbacks keep running.
  LuaHelper::CloseInput();
  EXPECT_FALSE(events->enabled());
  Input::PostKey(Key::kEscape, true);
  Step();
  Input::PostKey(Key::kEscape, false);
  EXPECT_EQ(calls(), (std::vector<std::string>{"update", "update"}));
  LuaHelper::OpenInput();
  EXPECT_TRUE(events->enabled());

  // The key is posted first, yet the focus and pause callbacks come before the one for enter, and
  // update comes last.
  Input::PostKey(Key::kEnter, true);
  Application::SetFocused(false);
  Application::SetPaused(true);
  Step();
  EXPECT_EQ(calls(), (std::vector<std::string>{"focus false", "pause true", "enter", "update", "update"}));
}

TEST_F(LuaHelperTest, ACallbackMayRegisterMore) {
  int outer = 0, inner = 0;
  // Throws on both frames, after registering the second callback on the first one. The error is
  // logged each time and the callback stays registered, so outer reaches 2.
  LuaHelper::ListenUpdate([&] {
    if (++outer == 1) LuaHelper::ListenUpdate([&] { ++inner; });
    throw Error("one callback fails");
  });
  Step();
  EXPECT_EQ(inner, 0);  // Registered during the walk: from the next frame on.
  Step();
  EXPECT_EQ(outer, 2);
  EXPECT_EQ(inner, 1);
  EXPECT_EQ(TakeErrors("one callback fails"), 2);
}

TEST_F(LuaHelperTest, SetLayerMovesTheTreeAndFillsEmptyPlaceholders) {
  Layers::Define(9, "Effects");
  const auto root = SceneObject::Create("Root");
  const auto child = SceneObject::Create("Child", &root->transform());
  // Inactive on purpose: the layer change must reach this child and the placeholder beneath it
  // too.
  child->SetActive(false);
  const auto named = root->AddComponent<Placeholder>();
  named->layer = "UI";
  const auto empty = SceneObject::Create("Inner", &child->transform())->AddComponent<Placeholder>();

  LuaHelper::SetLayer(root->transform(), "Effects");
  EXPECT_EQ(named->layer, "UI");
  EXPECT_FALSE(named->forced);
  EXPECT_EQ(empty->layer, "Effects");
  EXPECT_TRUE(empty->forced);
  for (const SceneObject* object : {root.get(), child.get(), &empty->object()}) EXPECT_EQ(object->layer(), 9);
  EXPECT_THROW(LuaHelper::SetLayer(root->transform(), "Nowhere"), Error);
}

TEST_F(LuaHelperTest, RestartAndManifestListsNeedTheirPreconditions) {
  EXPECT_THAT(LuaError("LuaHelper.GetAllLuaConfigs()"), testing::HasSubstr("no update manifest"));
  EXPECT_THAT(LuaError("LuaHelper.ReStart()"), testing::HasSubstr("Main Camera"));
  SceneObject::Create("Main Camera");
  // Taken before the restart, because the reference can still tell afterwards that its object was
  // destroyed.
  const Ref<YieldHelper> helper = &YieldHelper::instance();
  Lua("LuaHelper.ReStart()");
  Step();
  EXPECT_TRUE(helper.isDestroyed());
}

TEST_F(LuaHelperTest, ClipLengthsComeFromTheAnimatorsController) {
  const auto animator = SceneObject::Create("Wolf")->AddComponent<Animator>();
  // Without a controller the length is 0, the same answer as for an unknown clip.
  EXPECT_EQ(LuaHelper::GetAnimatorClipLength(*animator, "wolf_idle"), 0);
  const auto controller = Make<AnimatorController>();
  for (const auto& [name, seconds] : {std::pair("wolf_run", 0.5f), std::pair("wolf_idle", 1.5f)}) {
    const auto clip = Make<AnimationClip>();
    clip->SetName(name);
    clip->SetLength(seconds);
    // The state gets a different name from its clip, which shows that the lookup goes by clip
    // name: 'wolf_idle state' finds nothing.
    controller->states.push_back({.name = std::string(name) + " state", .clip = clip});
  }
  // Called once the states are filled in and before the animator receives the controller.
  controller->OnLoaded();
  animator->SetController(controller);
  SetGlobal("animator", animator);
  Lua(R"lua(
    assert(LuaHelper.GetAnimatorClipLength(animator, "wolf_idle") == 1.5)
    assert(LuaHelper.GetAnimatorClipLength(animator, "wolf_idle state") == 0)
  )lua");
}

TEST_F(LuaHelperTest, DestroyingTheHelperDropsItsKeyCallbacks) {
  int escapes = 0;
  LuaHelper::ListenEsc([&] { ++escapes; });
  const Ref<LuaHelper> helper = &LuaHelper::instance();
  Destroy(&helper->object());
  Step();
  Input::PostKey(Key::kEscape, true);
  Step();
  EXPECT_EQ(escapes, 0);
  // Asking for the instance after the destruction yields a new helper, which starts without key
  // callbacks.
  EXPECT_TRUE(LuaHelper::instance().escKeyDown.empty());
}

}  // namespace
}  // namespace wolf::test
