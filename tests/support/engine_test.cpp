/*
 * Runs the engine for one test, in a process of its own, with frames stepped by hand. The
 * constructor seeds, opens and wires the engine in that order; Step then moves it on, and the
 * waiting and touch helpers all go through Step. The interpreter is made on the first call of
 * lua() and ticked by a component in the scene, so script timers advance with the same frames.
 */
#include "support/engine_test.h"

#include "app/wiring.h"
#include "engine/assets/content_reader.h"
#include "engine/assets/resources.h"
#include "engine/base/random.h"
#include "engine/host/application.h"
#include "engine/scene/frame.h"
#include "engine/scene/time.h"
#include "engine/types/convert.h"
#include "pack/pack.h"
#include "pack/source.h"

// GoogleTest finds these printers by argument-dependent lookup, so each must stand in the
// namespace of its type.
void glm::PrintTo(const vec2& v, std::ostream* out) { *out << fmt::format("({}, {})", v.x, v.y); }
void glm::PrintTo(const vec3& v, std::ostream* out) { *out << fmt::format("({}, {}, {})", v.x, v.y, v.z); }
void wolf::PrintTo(const Color32& c, std::ostream* out) {
  *out << fmt::format("#{:02x}{:02x}{:02x}{:02x}", c.r, c.g, c.b, c.a);
}

namespace wolf::test {
namespace {

struct ScriptHost : Component {
  void Update() override {
    // AddComponent comes before the assignment of `lua`, so the component can exist without an
    // interpreter.
    if (!lua) return;
    lua->ReleaseDroppedReferences();
    lua->TickTimers(Time::deltaTime());
  }
  Ref<Interpreter> lua;
};

}  // namespace

EngineTest::EngineTest(const std::filesystem::path& dataFolder) {
  // Catches an earlier test only if it stepped a frame.
  if (Time::frameCount() > 0)
    throw Error("each test needs a process of its own: use ctest, or --gtest_filter for one test");
  Random::Seed(1);
  Application::Open(dataFolder, temp / "save");
  WireSubsystems();
}

EngineTest::~EngineTest() {
  // Quit callbacks run in here and may be script functions, so the interpreter goes afterwards. No
  // frame follows to free what was destroyed, hence the explicit FinishDestruction.
  Application::Close();
  DestroyImmediate(lua_);
  FinishDestruction();
}

void EngineTest::Step(int frames, float seconds) {
  for (int i = 0; i < frames; ++i) Frame::Step(seconds);
}

// Rounds to whole frames: 0.5 seconds gives 30, and less than half a frame gives none.
void EngineTest::StepSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds / kFrame))); }

bool EngineTest::StepUntil(const std::function<bool()>& condition, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (condition()) return true;
    Step();
  }
  // Sees the effect of the last frame; the loop tests before it steps, so a condition that already
  // holds costs no frame.
  return condition();
}

void EngineTest::Tap(Vector2 point) { Drag(point, point, 0); }

// Each phase gets its own frame: 10 moves with a release take 12 frames, and a tap, with no moves,
// takes 2. Without a release the touch stays down for the caller to go on with.
void EngineTest::Drag(Vector2 from, Vector2 to, int frames, bool release) {
  Input::PostTouch(0, TouchPhase::kBegan, from);
  Step();
  for (int i = 1; i <= frames; ++i) {
    Input::PostTouch(0, TouchPhase::kMoved, Lerp(from, to, static_cast<float>(i) / frames));
    Step();
  }
  if (!release) return;
  Input::PostTouch(0, TouchPhase::kEnded, to);
  Step();
}

void EngineTest::OpenWindow(int width, int height) { window_.emplace(width, height, true); }

Bitmap EngineTest::Screenshot() { return window_.value().ReadPixels(); }

Ref<SceneObject> EngineTest::Spawn(std::string_view content, Transform* parent) {
  WriteTree(temp.path(), {{"spawn.lua", "return Scene { " + std::string(content) + " }"}});
  ContentReader reader([](const std::string& name) { return Resources::Load<Object>(name); });
  const auto roots = reader.ReadScene(pack::EvaluateLua(
      temp / "spawn.lua", {SourceFolder() / "content", SourceFolder() / "content/framework"}));
  // Parents are set before Publish, so the roots enter the scene already in place.
  for (const auto& root : roots) root->transform().SetParent(parent, false);
  SceneObject::Publish(roots);
  return roots.at(0);
}

void EngineTest::UseContent(const FileTree& files) {
  // The defaults go first, so a test's own project.lua or resources/boot.lua replaces them.
  WriteTree(temp / "content",
            {{"project.lua", "return { scenes = { 'boot' } }"}, {"resources/boot.lua", "return Scene {}"}});
  WriteTree(temp / "content", files);
  pack::Pack({.contentFolder = temp / "content", .dataFolder = temp / "data"});
  Application::Open(temp / "data", temp / "save");
}

Interpreter& EngineTest::lua() {
  if (lua_) return *lua_;
  lua_ = Make<Interpreter>();
  for (const TypeInfo* type : AllTypes()) {
    if (type->isScriptVisible) lua_->Bind(*type);
  }
  const auto host = SceneObject::Create("Test scripts")->AddComponent<ScriptHost>();
  // Keeps the timers running when a test loads another scene.
  DontDestroyOnLoad(*host);
  host->lua = lua_;
  lua_->OpenTimers();
  lua_->OpenRoutines(*host);
  lua_->OpenUtilities();
  return *lua_;
}

std::string EngineTest::LuaError(std::string_view source) {
  // pcall returns false and the message, of which select keeps the message; a source that runs
  // through and returns nothing leaves no value, hence the fallback.
  return Lua(fmt::format("return select(2, pcall(function() {} end))", source))
      .As<std::string>()
      .value_or("(no error)");
}

void EngineTest::SetGlobal(std::string_view name, Object* object) {
  lua().SetGlobal(name, ScriptValue::From(lua().state(), object));
}

}  // namespace wolf::test
