/*
 * Answers the SDK interfaces on the desktop without any outside service. Attribution keeps the
 * configs it is given, social login hands each log-in a failure, and analytics appends events to a
 * local file. Callbacks run inside the call that takes them, so callers must have their own state
 * ready beforehand.
 */
#include "platform/sdk/desktop_sdks.h"

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/host/application.h"
#include "engine/scene/scene_object.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<AttributionAgent> kTypes;

}  // namespace

void AttributionAgent::Describe(TypeBuilder<AttributionAgent, Component>&) {}

void DesktopAttribution::AddComponent(SceneObject& object) { object.AddComponent<AttributionAgent>(); }

void DesktopAttribution::Start(const AttributionConfig& config) {
  started.push_back(config);
  Log::Info("install attribution is not available on the desktop: nothing is sent");
}

void DesktopSocialLogin::Init(std::function<void()> initComplete, std::function<void(bool)>) {
  // Set before the callback, which may already ask isInitialized().
  initialized_ = true;
  if (initComplete) initComplete();
}

void DesktopSocialLogin::LogInWithReadPermissions(const std::vector<std::string>&,
                                                  std::function<void(const LoginResult*)> result) {
  // Lives only for this call: a callback that needs the result later must copy it.
  const LoginResult failure{.error = kUnavailable};
  if (result) result(&failure);
}

void DesktopAnalytics::NewDesignEvent(const std::string& eventId, const nlohmann::json& fields) {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const nlohmann::json line{{"event", eventId},
                            {"fields", fields},
                            {"time", std::chrono::duration_cast<std::chrono::milliseconds>(now).count()}};
  const std::string folder = Application::saveFolder();
  // An empty folder would leave a relative path, and the file would land in the working directory.
  if (folder.empty()) throw Error("there is no save folder for the analytics");
  const std::filesystem::path path = std::filesystem::path(folder) / kFileName;
  std::ofstream file(path, std::ios::app | std::ios::binary);
  // Invalid UTF-8 in a field turns into U+FFFD, as everywhere else.
  file << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  // Also catches a failed open, since the stream then stays in its failed state.
  if (!file.flush()) throw Error("cannot write the analytics to {}", path.string());
}

}  // namespace wolf
