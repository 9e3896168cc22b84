#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/base/math.h"
#include "engine/types/object.h"

namespace wolf {

// The running program: its folders and its life.
class Application {
 public:
  static void Describe(TypeBuilder<Application>& type);

  // Sets the folders, mounts the resources and reads the preferences. Throws for a bad data folder.
  static void Open(const std::filesystem::path& dataFolder, const std::filesystem::path& saveFolder);
  // Tells components of the quit, destroys every object and saves the preferences.
  static void Close();

  static std::string dataFolder();  // Read-only; absolute.
  static std::string saveFolder();  // Writable; absolute.
  static std::string version();
  static std::filesystem::path programFolder();

  static void Quit(int exitCode = 0);  // After this frame.
  static std::optional<int> requestedExit();

  // The host reports these; components hear of each change.
  static void SetFocused(bool focused);
  static void SetPaused(bool paused);
};

// The drawing surface, in pixels. Its origin is bottom-left.
class Screen {
 public:
  static void Describe(TypeBuilder<Screen>& type);

  static int width() { return width_; }
  static int height() { return height_; }
  static Vector2 size() { return {width_, height_}; }
  static void Resize(int width, int height);  // For the host.

 private:
  static inline int width_ = 540;
  static inline int height_ = 960;
};

}  // namespace wolf
