/*
 * Keeps numbers under string keys in one process-wide store and mirrors them to a JSON file. Open
 * replaces the store with what the file holds; the setters and DeleteKey change memory and mark it
 * dirty, and Save writes it out, called from outside or by a frame system. Ints and floats share
 * one map of doubles, so a key has no type of its own and the getter decides the conversion.
 */
#include "engine/host/preferences.h"

#include <nlohmann/json.hpp>

#include "engine/base/files.h"
#include "engine/base/immortal.h"
#include "engine/base/unicode.h"
#include "engine/scene/frame.h"
#include "engine/scene/time.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

constexpr double kSaveInterval = 1;  // Seconds; dragging a slider should not sync the disk every frame.

struct Store {
  std::filesystem::path file;
  std::map<std::string, double> values;
  bool isDirty = false;
  bool isFailing = false;  // The last save failed.
  // One interval before zero, so that a change at time 0 is already due: 0 >= -1 + 1.
  double savedAt = -kSaveInterval;
};

// Save returns early when nothing changed and leaves savedAt alone, so the first change after a
// quiet spell is written at the next check and later ones wait out the interval.
void SaveIfDue() {
  if (Time::unscaledTime() >= Immortal<Store>().savedAt + kSaveInterval) Preferences::Save();
}

double Get(const std::string& key, double fallback) {
  const auto& values = Immortal<Store>().values;
  const auto found = values.find(key);
  return found == values.end() ? fallback : found->second;
}

void Set(const std::string& key, double value) {
  // Malformed UTF-8 does not survive the trip through UTF-16, so the comparison finds it. JSON has
  // no NaN or infinity, and one bad key would make each later save fail.
  if (!std::isfinite(value) || ToUtf8(ToUtf16(key)) != key)
    throw Error("a preference needs a UTF-8 key and a finite value");
  auto& store = Immortal<Store>();
  // NaN differs from every number, so a new key counts as a change even when set to 0. The old
  // value must be read before the next line overwrites it.
  store.isDirty |= Get(key, NAN) != value;
  store.values[key] = value;
}

const RegisterTypes<Preferences> kTypes{TypeGroup::kEngine};
const FrameSystem kSystem{Phase::kHousekeeping, &SaveIfDue};

}  // namespace

void Preferences::Describe(TypeBuilder<Preferences>& type) {
  type.Function("GetInt", [](const std::string& key,
                             std::optional<int> fallback) { return GetInt(key, fallback.value_or(0)); })
      .Function("GetFloat", [](const std::string& key,
                               std::optional<float> fallback) { return GetFloat(key, fallback.value_or(0)); })
      .Function("SetInt", &SetInt)
      .Function("SetFloat", &SetFloat)
      .Function("HasKey", &HasKey)
      .Function("DeleteKey", &DeleteKey)
      .Function("Save", &Save);
}

void Preferences::Open(const std::filesystem::path& file) {
  // Assigning a fresh Store also resets the flags and the save time, and drops unsaved values.
  auto& store = Immortal<Store>() = {.file = file};
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return;
  try {
    // If parsing or the conversion throws, the assignment is not reached and the map stays empty.
    store.values = nlohmann::json::parse(ReadTextFile(file)).get<std::map<std::string, double>>();
  } catch (const std::exception&) {
    const std::string aside = file.string() + ".corrupt";
    std::filesystem::rename(file, aside, error);
    Log::Warning("the preferences are unreadable and the defaults apply; the file is kept as {}",
                 error ? file.string() : aside);
  }
}

void Preferences::Save() {
  auto& store = Immortal<Store>();
  if (!store.isDirty || store.file.empty()) return;
  // Stamped before the attempt, so that a failed write waits out the interval too.
  store.savedAt = Time::unscaledTime();
  try {
    WriteFileAtomically(store.file, AsBytes(nlohmann::json(store.values).dump(2) + "\n"));
    store.isDirty = false;
    if (std::exchange(store.isFailing, false)) Log::Info("the preferences are saved again");
  } catch (const std::exception& error) {
    // A full or read-only disk: the values stay in memory and are tried again each interval, at pause
    // and at quit, so nothing is lost once there is room. One error says so, not one a second.
    if (!std::exchange(store.isFailing, true))
      Log::Error("{}; the preferences are kept until they can be saved", error.what());
  }
}

int Preferences::GetInt(const std::string& key, int fallback) { return ToInt(Get(key, fallback)); }
float Preferences::GetFloat(const std::string& key, float fallback) {
  return Convert<float>::From(Get(key, fallback));
}
void Preferences::SetInt(const std::string& key, int value) { Set(key, value); }
void Preferences::SetFloat(const std::string& key, float value) { Set(key, value); }
bool Preferences::HasKey(const std::string& key) { return Immortal<Store>().values.contains(key); }
void Preferences::DeleteKey(const std::string& key) {
  // erase returns the number removed, so deleting an absent key causes no write.
  Immortal<Store>().isDirty |= Immortal<Store>().values.erase(key) > 0;
}

}  // namespace wolf
