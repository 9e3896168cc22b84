// The preference file as the application opens it at start-up, then saved and opened again: every
// value must come back as it was read.
#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/host/preferences.h"
#include "support/harness.h"

namespace {

using namespace wolf;

// Gives the keys to compare after the reopen. The two fixed ones are there even when the input is
// not a JSON object; the last argument of parse turns exceptions off, so broken text yields a
// discarded value, for which is_object is false.
std::vector<std::string> KeysIn(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> keys{"", "volume"};
  const auto json = nlohmann::json::parse(data, data + size, nullptr, false);
  if (json.is_object()) {
    for (const auto& [key, value] : json.items()) keys.push_back(key);
  }
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::OpenEngine();
  const auto file = fuzz::Scratch() / "preferences.json";
  std::filesystem::remove(file.string() + ".corrupt");
  fuzz::WriteBytes(file, fuzz::View(data, size));
  Preferences::Open(file);

  const std::vector<std::string> keys = KeysIn(data, size);
  std::vector<std::pair<int, float>> read;
  // Each key is read both as int and as float, whatever type the file gave it, and read[i] stays
  // paired with keys[i] for the loop below.
  for (const std::string& key : keys) read.emplace_back(Preferences::GetInt(key), Preferences::GetFloat(key));
  Preferences::SetInt("fuzz-written", 1);  // Something to save.
  Preferences::Save();

  // A file left by the first open would trip the check that follows, which is about the second
  // open alone.
  std::filesystem::remove(file.string() + ".corrupt");
  Preferences::Open(file);
  fuzz::Check(!std::filesystem::exists(file.string() + ".corrupt"), "the saved preferences were unreadable");
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::pair again{Preferences::GetInt(keys[i]), Preferences::GetFloat(keys[i])};
    // NaN is unequal even to itself, so a pair holding one could not match by ==.
    fuzz::Check(again == read[i] || (std::isnan(read[i].second) && std::isnan(again.second)),
                "a preference changed in a save and a reopen");
  }
  fuzz::Check(Preferences::GetInt("fuzz-written") == 1, "the written preference was lost");
  return 0;
}
