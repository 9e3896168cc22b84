#pragma once

#include <string>
#include <vector>

#include "engine/image/bitmap.h"

struct SDL_Window;
union SDL_Event;

namespace wolf {

// The one window, with its OpenGL ES 3 context. Without a Window nothing is drawn and all else works.
class Window {
 public:
  // A headless one draws off screen and needs no display. Throws one line that says what to try.
  Window(int width, int height, bool headless);
  Window(const Window&) = delete;
  ~Window();

  static Window* current() { return current_; }

  // Hands the system's events to Input, Screen and Application.
  void PollEvents();
  // What has been drawn since the last Present.
  Bitmap ReadPixels() const;
  void Present();

 private:
  void Handle(const SDL_Event& event);
  void HandleFinger(const SDL_Event& event);
  Vector2 ToScreen(int x, int y) const;
  void ReadSize();

  static inline Window* current_ = nullptr;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::vector<std::int64_t> fingers_;  // The system's id for each of our finger ids.
};

// The system's clipboard; private to the process while there is no window.
class Clipboard {
 public:
  static std::string text();
  static void SetText(const std::string& text);
};

}  // namespace wolf
