#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "core/util/singleton_registry.h"
#include "engine/base/bytes.h"

namespace wolf {

class Animator;
class EventSystem;

// The small services that scripts call: files and paths, URL and Base64 coding, 32-bit bit operations,
// time and randomness, closing UI input, and callbacks for the escape and enter keys, each frame, focus,
// pause and quit. The statics work without the component; the Listen functions make it on first use,
// and its callbacks run in order of registration, a callback registered twice twice.
class LuaHelper : public Component, public ISington {
 public:
  static void Describe(TypeBuilder<LuaHelper, Component>& type);
  static LuaHelper& instance() { return SingtonMng::GetMono<LuaHelper>(); }

  static float RandomFloat(float a, float b);  // Both ends included.
  // While input is closed, the UI's event system is off and the escape callbacks are not called.
  static void CloseInput();
  static void OpenInput();
  // Gives every effect placeholder at or below `t` that names no layer the layer `name`, then moves
  // every object there to that layer, inactive ones included. Throws for an unknown layer.
  static void SetLayer(Transform& t, const std::string& name);

  static std::string UrlPathCombine(std::string_view a, std::string_view b);  // Exactly one "/" between.
  static std::string PathCombine(std::string_view a, std::string_view b);     // Never holds "\".
  static bool CheckDirectory(const std::string& path, bool deleteFiles);
  // The soft restart: the framework goes at the end of this frame and scene 0 loads again.
  static void ReStart();
  // The manifest's name lists; without a manifest they throw.
  static std::vector<std::string> GetAllLuaConfigs();
  static std::vector<std::string> GetAllMediators();
  static int GetActiveScene();
  static double GetMillisecond();  // Since 1970 on the local wall clock, its zone offset included.
  static std::string GetPathFileName(std::string_view path);
  static bool FileExists(const std::string& path);
  static bool FileDelete(const std::string& path);  // True when there was none; a failure is logged.
  static bool DirectoryExists(const std::string& path);
  static bool CopyDirectory(const std::string& from, const std::string& to);  // Leaves ".meta" files.

  static void ListenGamePause(std::function<void(bool)> callback);
  static void ListenGameFocus(std::function<void(bool)> callback);
  static void ListenGameQuit(std::function<void()> callback);
  static void ListenUpdate(std::function<void()> callback);
  static void ListenEsc(std::function<void()> callback);
  static void ListenEnter(std::function<void()> callback);

  static std::string GetClipBoardString();
  // The UTF-16 units in `n`, low half first: a surrogate pair gives its character, a value below
  // 65536 its character and U+0000.
  static std::string ConvertUnicodeToString(std::int32_t n);
  static std::int32_t BitSHL(std::int32_t n, int i);  // By i mod 32.
  static std::int32_t BitSHR(std::int32_t n, int i);  // Arithmetic, by i mod 32.
  static std::int32_t BitOR(std::int32_t a, std::int32_t b) { return a | b; }
  static std::int32_t BitXOR(std::int32_t a, std::int32_t b) { return a ^ b; }
  static std::int32_t BitAND(std::int32_t a, std::int32_t b) { return a & b; }
  static std::int32_t BitNOT(std::int32_t n) { return ~n; }
  // Form escaping: letters, digits and "-_.~" stay, a blank becomes "+", any other byte "%XX".
  static std::string EscapeURL(std::string_view text);
  static std::string UnEscapeURL(std::string_view text);
  static std::string ToBase64String(const Bytes& bytes);
  static Bytes FromBase64String(std::string_view text);  // Throws for text that is no Base64.
  static void DebugTime(std::string_view) {}
  static std::string LuaToString(std::int64_t number) { return std::to_string(number); }
  // Whether (px, py) lies in the rectangle at (x, y) of size (w, h), its far edges excluded.
  static bool RectContains(float x, float y, float w, float h, float px, float py);
  // Seconds of the first clip of the animator's controller named `name`; 0 when none is.
  static float GetAnimatorClipLength(const Animator& animator, std::string_view name);

  static inline bool isSimualteWeakNet = false;  // The HTTP loaders then wait 0..3 s per response.
  // 1970-01-01 00:00:00 with no zone attached: what GetMillisecond counts from.
  static constexpr std::chrono::system_clock::time_point Utc{};
  static inline bool isCloseInput = false;
  static inline Ref<EventSystem> cacheES;  // The event system that CloseInput turned off.

  void SingtonInit() override {}
  void Update() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  std::vector<std::function<void()>> enterKeyDown, escKeyDown, eventUpdate, eventGameQuit;
  std::vector<std::function<void(bool)>> eventGamePause, eventGameFocus;
};

}  // namespace wolf
