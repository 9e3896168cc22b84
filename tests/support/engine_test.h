#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <optional>

#include "engine/host/input.h"
#include "engine/host/window.h"
#include "engine/scene/scene_object.h"
#include "engine/script/interpreter.h"
#include "support/folders.h"
#include "support/logs.h"

namespace glm {
void PrintTo(const vec2& vector, std::ostream* out);
void PrintTo(const vec3& vector, std::ostream* out);
}  // namespace glm

namespace wolf {
void PrintTo(const Color32& color, std::ostream* out);
}

namespace wolf::test {

// For vectors: EXPECT_THAT(position, IsNear(Vector3(1, 2, 3)));
MATCHER_P2(IsWithin, tolerance, expected, "") { return glm::distance(arg, expected) <= tolerance; }
template <class Vector>
auto IsNear(const Vector& expected, float tolerance = 1e-3f) {
  return IsWithin(tolerance, expected);
}

// The real engine on a manual clock and a seeded random source, with the game's data, an empty save
// folder and no scene. Run tests through ctest: each needs a process of its own.
class EngineTest : public testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  explicit EngineTest(const std::filesystem::path& dataFolder = BuildFolder() / "data");
  ~EngineTest() override;

  void Step(int frames = 1, float seconds = kFrame);
  void StepSeconds(float seconds);
  // False when the condition still fails after that many frames.
  [[nodiscard]] bool StepUntil(const std::function<bool()>& condition, int maxFrames = 600);

  // A touch, with the frames that it takes.
  void Tap(Vector2 point);
  void Drag(Vector2 from, Vector2 to, int frames = 10, bool release = true);

  // Turns drawing on, off screen.
  void OpenWindow(int width = 540, int height = 960);
  Bitmap Screenshot();

  // An object tree written as in a content file, "Object { ... }", and put into the scene. It may
  // refer to the built-in resources.
  Ref<SceneObject> Spawn(std::string_view content, Transform* parent = nullptr);
  // Packs these files as a content folder and opens the application on the result.
  void UseContent(const FileTree& files);

  // An interpreter with every script-visible class, whose timers run with Step. A failing script logs
  // an error and so fails the test: write checks as Lua asserts.
  Interpreter& lua();
  ScriptValue Lua(std::string_view source) { return lua().Run(source, "=test"); }
  std::string LuaError(std::string_view source);  // The message of the error that it must raise.
  void SetGlobal(std::string_view name, Object* object);

  TempFolder temp;

 private:
  std::optional<Window> window_;
  Ref<Interpreter> lua_;
};

}  // namespace wolf::test
