#pragma once

#include <filesystem>
#include <string>

#include "engine/types/object.h"

namespace wolf {

// The player's numbers, by key. A change reaches the disk within a second, and at pause and quit.
class Preferences {
 public:
  static void Describe(TypeBuilder<Preferences>& type);

  // A corrupt file is set aside with a warning.
  static void Open(const std::filesystem::path& file);
  // A failure leaves the last good file and is logged once; the values are tried again until saved.
  static void Save();

  static int GetInt(const std::string& key, int fallback = 0);
  static float GetFloat(const std::string& key, float fallback = 0);
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
};

}  // namespace wolf
