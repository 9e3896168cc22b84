#include "core/lua_host/lua_helper.h"

#include <chrono>
#include <ctime>
#include <filesystem>

#include "core/startup/app_config.h"
#include "core/startup/soft_restart.h"
#include "core/util/effect_placeholder.h"
#include "core/util/quick_acess_utils.h"
#include "engine/anim/animator.h"
#include "engine/assets/scene_manager.h"
#include "engine/base/random.h"
#include "engine/base/unicode.h"
#include "engine/codec/codec.h"
#include "engine/host/input.h"
#include "engine/host/window.h"
#include "engine/scene/layers.h"
#include "engine/types/type_builder.h"
#include "engine/ui/event_system.h"

namespace wolf {
namespace {

namespace fs = std::filesystem;

const RegisterTypes<LuaHelper> kTypes;

// Calls each callback present now, in order; one that throws is logged and the others still run. A
// callback may register more, which wait for the next time.
template <class... Args>
void CallEach(const std::vector<std::function<void(Args...)>>& callbacks, Args... args) {
  for (std::size_t i = 0, count = callbacks.size(); i < count && i < callbacks.size(); ++i) {
    const std::function<void(Args...)> callback = callbacks[i];  // The list may grow meanwhile.
    if (callback) Guarded([&] { callback(args...); });
  }
}

const AppConfig& Manifest() {
  const AppConfig* config = AppConfig::instance();
  if (!config) throw Error("there is no update manifest");
  return *config;
}

void SetLayerBelow(Transform& at, int layer) {
  at.object().SetLayer(layer);
  for (Transform* child : at.children()) SetLayerBelow(*child, layer);
}

}  // namespace

void LuaHelper::Describe(TypeBuilder<LuaHelper, Component>& type) {
  type.Function("RandomFloat", &RandomFloat)
      .Function("CloseInput", &CloseInput)
      .Function("OpenInput", &OpenInput)
      .Function("SetLayer", &SetLayer)
      .Function("UrlPathCombine", &UrlPathCombine)
      .Function("PathCombine", &PathCombine)
      .Function("CheckDirectory", &CheckDirectory)
      .Function("ReStart", &ReStart)
      .Function("GetAllLuaConfigs", &GetAllLuaConfigs)
      .Function("GetAllMediators", &GetAllMediators)
      .Function("GetActiveScene", &GetActiveScene)
      .Function("GetMillisecond", &GetMillisecond)
      .Function("GetPathFileName", &GetPathFileName)
      .Function("FileExists", &FileExists)
      .Function("FileDelete", &FileDelete)
      .Function("DirectoryExists", &DirectoryExists)
      .Function("CopyDirectory", &CopyDirectory)
      .Function("ListenGamePause", &ListenGamePause)
      .Function("ListenGameFocus", &ListenGameFocus)
      .Function("ListenGameQuit", &ListenGameQuit)
      .Function("ListenUpdate", &ListenUpdate)
      .Function("ListenEsc", &ListenEsc)
      .Function("ListenEnter", &ListenEnter)
      .Function("GetClipBoardString", &GetClipBoardString)
      .Function("ConvertUnicodeToString", &ConvertUnicodeToString)
      .Function("BitSHL", &BitSHL)
      .Function("BitSHR", &BitSHR)
      .Function("BitOR", &BitOR)
      .Function("BitXOR", &BitXOR)
      .Function("BitAND", &BitAND)
      .Function("BitNOT", &BitNOT)
      .Function("EscapeURL", &EscapeURL)
      .Function("UnEscapeURL", &UnEscapeURL)
      .Function("ToBase64String", &ToBase64String)
      .Function("FromBase64String", &FromBase64String)
      .Function("DebugTime", &DebugTime)
      .Function("LuaToString", &LuaToString)
      .Function("RectContains", &RectContains)
      .Function("GetAnimatorClipLength", &GetAnimatorClipLength)
      .Field("isSimualteWeakNet", &LuaHelper::isSimualteWeakNet, kScript);
}

float LuaHelper::RandomFloat(float a, float b) { return Random::Range(a, b); }

void LuaHelper::CloseInput() {
  isCloseInput = true;
  if (!cacheES) cacheES = EventSystem::current();
  if (cacheES) cacheES->SetEnabled(false);
}

void LuaHelper::OpenInput() {
  isCloseInput = false;
  if (cacheES) cacheES->SetEnabled(true);
}

void LuaHelper::SetLayer(Transform& t, const std::string& name) {
  const int layer = Layers::Get(name);
  for (IEffectPlaceholder* placeholder :
       t.object().GetComponentsInChildren<IEffectPlaceholder>(Search::kIncludeInactive)) {
    if (placeholder->layerName().empty()) placeholder->ForceLayer(name);
  }
  SetLayerBelow(t, layer);
}

// Exactly one "/" between the two, however many either brings; the "//" of a scheme stays.
std::string LuaHelper::UrlPathCombine(std::string_view a, std::string_view b) {
  while (a.ends_with('/') && !a.ends_with("://")) a.remove_suffix(1);
  while (b.starts_with('/')) b.remove_prefix(1);
  if (a.ends_with("://")) return std::string(a).append(b);
  return std::string(a).append("/").append(b);
}

std::string LuaHelper::PathCombine(std::string_view a, std::string_view b) {
  std::string joined = (fs::path(a) / fs::path(b)).string();
  std::ranges::replace(joined, '\\', '/');
  return joined;
}

bool LuaHelper::CheckDirectory(const std::string& path, bool deleteFiles) {
  return QuickAcessUtils::CheckDirectory(path, deleteFiles);
}

void LuaHelper::ReStart() { SoftRestart(); }

std::vector<std::string> LuaHelper::GetAllLuaConfigs() { return Manifest().allLuaConfig; }

std::vector<std::string> LuaHelper::GetAllMediators() { return Manifest().allMediators; }

int LuaHelper::GetActiveScene() { return SceneManager::activeScene().handle; }

double LuaHelper::GetMillisecond() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  return static_cast<double>(duration_cast<milliseconds>(now - Utc).count()) +
         static_cast<double>(local.tm_gmtoff) * 1000.0;
}

std::string LuaHelper::GetPathFileName(std::string_view path) {
  const std::size_t separator = path.find_last_of("/\\");
  return std::string(separator == std::string_view::npos ? path : path.substr(separator + 1));
}

bool LuaHelper::FileExists(const std::string& path) { return fs::is_regular_file(path); }

bool LuaHelper::FileDelete(const std::string& path) {
  std::error_code failure;
  if (fs::is_directory(path, failure) || (!fs::remove(path, failure) && failure)) {
    Log::Error("cannot delete {}: {}", path, failure ? failure.message() : "it is a folder");
    return false;
  }
  return true;
}

bool LuaHelper::DirectoryExists(const std::string& path) { return fs::is_directory(path); }

bool LuaHelper::CopyDirectory(const std::string& from, const std::string& to) {
  return QuickAcessUtils::CopyDirectory(from, to, true);
}

void LuaHelper::ListenGamePause(std::function<void(bool)> callback) {
  instance().eventGamePause.push_back(std::move(callback));
}

void LuaHelper::ListenGameFocus(std::function<void(bool)> callback) {
  instance().eventGameFocus.push_back(std::move(callback));
}

void LuaHelper::ListenGameQuit(std::function<void()> callback) {
  instance().eventGameQuit.push_back(std::move(callback));
}

void LuaHelper::ListenUpdate(std::function<void()> callback) {
  instance().eventUpdate.push_back(std::move(callback));
}

void LuaHelper::ListenEsc(std::function<void()> callback) {
  instance().escKeyDown.push_back(std::move(callback));
}

void LuaHelper::ListenEnter(std::function<void()> callback) {
  instance().enterKeyDown.push_back(std::move(callback));
}

std::string LuaHelper::GetClipBoardString() { return Clipboard::text(); }

std::string LuaHelper::ConvertUnicodeToString(std::int32_t n) {
  const auto bits = static_cast<std::uint32_t>(n);
  const std::u16string units{static_cast<char16_t>(bits & 0xFFFF), static_cast<char16_t>(bits >> 16)};
  return ToUtf8(units);
}

std::int32_t LuaHelper::BitSHL(std::int32_t n, int i) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(n) << (i & 31));
}

std::int32_t LuaHelper::BitSHR(std::int32_t n, int i) { return n >> (i & 31); }

std::string LuaHelper::EscapeURL(std::string_view text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string escaped;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~') {
      escaped += c;
    } else if (c == ' ') {
      escaped += '+';
    } else {
      escaped.append({'%', kDigits[byte >> 4], kDigits[byte & 15]});
    }
  }
  return escaped;
}

std::string LuaHelper::UnEscapeURL(std::string_view text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      plain += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && codec::HexDigit(text[i + 1]) >= 0 &&
               codec::HexDigit(text[i + 2]) >= 0) {
      plain += static_cast<char>(codec::HexDigit(text[i + 1]) * 16 + codec::HexDigit(text[i + 2]));
      i += 2;
    } else {
      plain += text[i];  // A stray "%" stays as it is.
    }
  }
  return plain;
}

std::string LuaHelper::ToBase64String(const Bytes& bytes) { return codec::Base64Encode(bytes); }

Bytes LuaHelper::FromBase64String(std::string_view text) { return codec::Base64Decode(text); }

bool LuaHelper::RectContains(float x, float y, float w, float h, float px, float py) {
  // A negative size extends the rectangle the other way.
  const float left = std::min(x, x + w), right = std::max(x, x + w);
  const float bottom = std::min(y, y + h), top = std::max(y, y + h);
  return px >= left && px < right && py >= bottom && py < top;
}

float LuaHelper::GetAnimatorClipLength(const Animator& animator, std::string_view name) {
  const Ref<AnimatorController> controller = animator.controller();
  if (!controller) return 0;
  for (const AnimatorState& state : controller->states) {
    if (state.clip && state.clip->name() == name) return state.clip->length();
  }
  return 0;
}

void LuaHelper::Update() {
  if (Input::WasKeyPressed(Key::kEscape) && !isCloseInput) CallEach(escKeyDown);
  if (Input::WasKeyPressed(Key::kEnter) && !isCloseInput) CallEach(enterKeyDown);
  CallEach(eventUpdate);
}

void LuaHelper::OnDestroy() {
  enterKeyDown.clear();
  escKeyDown.clear();
}

void LuaHelper::OnApplicationFocus(bool focused) { CallEach(eventGameFocus, focused); }

void LuaHelper::OnApplicationPause(bool paused) { CallEach(eventGamePause, paused); }

void LuaHelper::OnApplicationQuit() { CallEach(eventGameQuit); }

}  // namespace wolf
