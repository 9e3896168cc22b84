/*
 * Builds SDL events by hand and puts them into SDL's queue, so that a test's input takes the same
 * way as the system's. Window and finger sizes come from the current window and screen, so a
 * window has to be open first.
 */
#include "robust/host_events.h"

#include <SDL.h>

#include "engine/base/error.h"
#include "engine/host/application.h"

namespace wolf::test {
namespace {

void Push(SDL_Event event) {
  event.common.timestamp = SDL_GetTicks();
  // Only a negative result is an error; 0 means that an event filter dropped the event, and that
  // passes quietly.
  if (SDL_PushEvent(&event) < 0) throw Error("cannot queue an event: {}", SDL_GetError());
}

SDL_Window* CurrentWindow() {
  // SDL ties the current window to the thread's GL context, so call this from the thread that
  // draws.
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  if (!window) throw Error("there is no window");
  return window;
}

void PostWindowEvent(SDL_WindowEventID id) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = SDL_GetWindowID(CurrentWindow());
  event.window.event = static_cast<Uint8>(id);
  Push(event);
}

}  // namespace

void PostFinger(int finger, FingerPhase phase, Vector2 point) {
  SDL_Event event{};
  event.type = phase == FingerPhase::kDown ? SDL_FINGERDOWN
               : phase == FingerPhase::kUp ? SDL_FINGERUP
                                           : SDL_FINGERMOTION;
  event.tfinger.touchId = 1;
  event.tfinger.fingerId = 100 + finger;
  event.tfinger.x = point.x / static_cast<float>(Screen::width());
  // SDL wants fractions from 0 to 1 with y pointing down: on a screen 640 high, y = 160 becomes
  // 0.75.
  event.tfinger.y = 1 - point.y / static_cast<float>(Screen::height());
  event.tfinger.pressure = phase == FingerPhase::kUp ? 0 : 1;
  Push(event);
}

void PostBackground(bool inBackground) {
  if (inBackground) {
    PostWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PostWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  } else {
    PostWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PostWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  }
}

void PostBackKey(bool pressed) {
  SDL_Event event{};
  event.type = pressed ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = pressed ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = SDLK_AC_BACK;
  Push(event);
}

void ResizeWindow(int width, int height) {
  SDL_SetWindowSize(CurrentWindow(), width, height);
  // Drivers without windows of their own change the size without saying so; a device always says.
  PostWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
}

}  // namespace wolf::test
