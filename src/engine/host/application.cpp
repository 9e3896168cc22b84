/*
 * Keeps the program's folders, exit request, focus and pause state, and passes changes of focus
 * and pause on to the scene's components. Open has to run first, since the folders are empty until
 * then; Close takes the scene down at the end. Quit just records a code, which requestedExit hands
 * out.
 */
#include "engine/host/application.h"

#include "engine/assets/resources.h"
#include "engine/base/build_settings.h"
#include "engine/base/immortal.h"
#include "engine/host/preferences.h"
#include "engine/scene/scene_object.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<Application, Screen> kTypes{TypeGroup::kEngine};

struct ApplicationState {
  std::string dataFolder;
  std::string saveFolder;
  std::optional<int> exitCode;
  bool isFocused = true;
  bool isPaused = false;
};

ApplicationState& State() { return Immortal<ApplicationState>(); }

}  // namespace

void Application::Describe(TypeBuilder<Application>& type) {
  type.StaticProperty("dataFolder", &dataFolder)
      .StaticProperty("saveFolder", &saveFolder)
      .StaticProperty("version", &version);
}

void Application::Open(const std::filesystem::path& dataFolder, const std::filesystem::path& saveFolder) {
  State().dataFolder = std::filesystem::absolute(dataFolder);
  State().saveFolder = std::filesystem::absolute(saveFolder);
  Resources::Mount(State().dataFolder);

  std::error_code error;
  std::filesystem::create_directories(saveFolder, error);
  if (error) Log::Error("cannot make the save folder {}: {}", saveFolder.string(), error.message());
  Preferences::Open(std::filesystem::path(State().saveFolder) / "preferences.json");
}

void Application::Close() {
  // Components hear of the quit while their objects still exist. Preferences are saved after the
  // teardown, so that late changes are kept too.
  SceneObject::NotifyAll([](Component& component) { component.OnApplicationQuit(); });
  SceneObject::DestroyScene(true);
  FinishDestruction();
  Preferences::Save();
}

std::string Application::dataFolder() { return State().dataFolder; }
std::string Application::saveFolder() { return State().saveFolder; }
std::string Application::version() { return std::string(build_settings::kVersion); }
std::filesystem::path Application::programFolder() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

void Application::Quit(int exitCode) {
  // The first request wins: Quit(3) and then Quit(0) leaves 3.
  if (!State().exitCode) State().exitCode = exitCode;
}

std::optional<int> Application::requestedExit() { return State().exitCode; }

void Application::SetFocused(bool focused) {
  // Stores the new state and stops if it equals the old one, so a repeated report calls nobody.
  if (std::exchange(State().isFocused, focused) == focused) return;
  SceneObject::NotifyAll([focused](Component& component) { component.OnApplicationFocus(focused); });
}

void Application::SetPaused(bool paused) {
  if (std::exchange(State().isPaused, paused) == paused) return;
  SceneObject::NotifyAll([paused](Component& component) { component.OnApplicationPause(paused); });
  // Saved after the callbacks, to include what they set; a program killed while paused does not
  // reach Close.
  if (paused) Preferences::Save();
}

void Screen::Describe(TypeBuilder<Screen>& type) {
  type.StaticProperty("width", &width).StaticProperty("height", &height);
}

void Screen::Resize(int width, int height) {
  // At least 1, so that a ratio of the sides cannot divide by zero.
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
}

}  // namespace wolf
