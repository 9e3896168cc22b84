/*
 * Opens the SDL window with its OpenGL ES context, turns system events into calls on Input, Screen
 * and Application, and reads back or presents what was drawn. The constructor sets current_ once
 * the context exists and the destructor clears it first; Clipboard checks it to choose between the
 * system's clipboard and a private string. PollEvents drains the queue through Handle, which
 * leaves fingers to HandleFinger. SDL measures y down from the top, so positions are flipped on
 * the way in.
 */
#include "engine/host/window.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <dlfcn.h>
#include <link.h>
#include <algorithm>

#include "engine/base/error.h"
#include "engine/base/immortal.h"
#include "engine/host/application.h"
#include "engine/host/input.h"

namespace wolf {
namespace {

// Marks a slot of fingers_ that a new finger may take.
constexpr std::int64_t kFreeFinger = INT64_MIN;

struct PrivateClipboard {
  std::string text;
};

// Left and right modifiers become one key, and the system's Back button acts as Escape. A key that
// is not listed gives nothing, and Handle drops it.
std::optional<Key> ToKey(SDL_Keycode code) {
  static constexpr std::pair<SDL_Keycode, Key> kNamed[] = {
      {SDLK_KP_ENTER, Key::kEnter}, {SDLK_AC_BACK, Key::kEscape}, {SDLK_LEFT, Key::kLeft},
      {SDLK_RIGHT, Key::kRight},    {SDLK_UP, Key::kUp},          {SDLK_DOWN, Key::kDown},
      {SDLK_HOME, Key::kHome},      {SDLK_END, Key::kEnd},        {SDLK_LSHIFT, Key::kShift},
      {SDLK_RSHIFT, Key::kShift},   {SDLK_LCTRL, Key::kControl},  {SDLK_RCTRL, Key::kControl},
      {SDLK_LALT, Key::kAlt},       {SDLK_RALT, Key::kAlt},       {SDLK_F1, Key::kF1},
      {SDLK_F12, Key::kF12}};
  // SDL uses ASCII codes for these keys, as Key does: SDLK_a is 97, which is Key('a').
  if (code > 0 && code < 128) return static_cast<Key>(code);
  for (const auto& [named, key] : kNamed) {
    if (named == code) return key;
  }
  return std::nullopt;
}

// The reason is copied before SDL_Quit can discard it. A constructor that throws never reaches the
// destructor, so SDL is shut down here.
[[noreturn]] void Fail(std::string_view problem, std::string_view advice) {
  const std::string reason = SDL_GetError();
  SDL_Quit();
  throw Error("{} ({}); {}", problem, reason, advice);
}

// The graphics driver keeps allocations for the life of the process and is unloaded at exit, after
// which a leak report can no longer tell its memory from ours. Pinning its modules keeps them named.
void PinGraphicsDriver() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        // A string_view must not be built from a null pointer.
        const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
        for (const std::string_view driver :
             {"_dri.so", "libEGL", "libGLES", "libgallium", "libLLVM", "libglapi"}) {
          if (name.find(driver) != std::string_view::npos) {
            // RTLD_NOLOAD finds the module without loading another, and RTLD_NODELETE keeps it
            // mapped from now on, so the handle need not be kept.
            dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            break;
          }
        }
        // Anything but zero would end the walk at this module.
        return 0;
      },
      nullptr);
}

}  // namespace

Window::Window(int width, int height, bool headless) {
  // The override priority beats an SDL_VIDEODRIVER set in the environment; the plain hint below
  // yields to it.
  if (headless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  // Left to itself, SDL falls back to an invisible window when there is no display.
  if (!headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, SDL_getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11");
  // Otherwise SDL would also send mouse events for a touch, and one finger would arrive twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // The click that brings the window to the front counts as a click too.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) Fail("there is no display", "run it on a desktop, or try --headless");

  // SDL reads these attributes when it creates the window and the context, so they come first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
    SDL_GL_SetAttribute(channel, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  window_ = SDL_CreateWindow("Wolfpack", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
  // Without a window the context stays null, so one check covers both failures.
  context_ = window_ ? SDL_GL_CreateContext(window_) : nullptr;
  if (!context_)
    Fail("OpenGL ES 3 is not available", "install libgl1-mesa-dri and libegl-mesa0, or try --no-draw");
  // The driver's modules are loaded by now, since a context exists.
  PinGraphicsDriver();
  // With a visible window a swap waits for the display's refresh; off screen there is nothing to
  // wait for.
  SDL_GL_SetSwapInterval(headless ? 0 : 1);
  current_ = this;
  // The system may grant another size than the one asked for, and no size event has been handled
  // yet.
  ReadSize();
  glClear(GL_COLOR_BUFFER_BIT);
}

Window::~Window() {
  // The context goes before its window, and SDL itself last.
  current_ = nullptr;
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

void Window::ReadSize() {
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(window_, &width, &height);
  Screen::Resize(width, height);
}

// Gives the centre of the pixel, with y counted up from the bottom: at a height of 720, (0, 0)
// becomes (0.5, 719.5) and (0, 719) becomes (0.5, 0.5).
Vector2 Window::ToScreen(int x, int y) const { return {x + 0.5f, Screen::height() - (y + 0.5f)}; }

void Window::PollEvents() {
  for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
}

void Window::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      return Application::Quit();
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) return;
      return Input::PostTouch(0, event.button.state ? TouchPhase::kBegan : TouchPhase::kEnded,
                              ToScreen(event.button.x, event.button.y));
    case SDL_MOUSEMOTION:
      // Without the left button held there is no touch to move, just a pointer.
      if (!(event.motion.state & SDL_BUTTON_LMASK))
        return Input::PostHover(ToScreen(event.motion.x, event.motion.y));
      return Input::PostTouch(0, TouchPhase::kMoved, ToScreen(event.motion.x, event.motion.y));
    case SDL_MOUSEWHEEL:
      return Input::PostWheel(event.wheel.preciseY);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      return HandleFinger(event);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // A held key sends SDL_KEYDOWN repeatedly, and the repeats are posted as well.
      if (const auto key = ToKey(event.key.keysym.sym)) Input::PostKey(*key, event.key.state == SDL_PRESSED);
      return;
    case SDL_TEXTINPUT:
      return Input::PostText(event.text.text);
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) ReadSize();
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Application::SetFocused(true);
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Application::SetFocused(false);
      if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) Application::SetPaused(true);
      if (event.window.event == SDL_WINDOWEVENT_RESTORED) Application::SetPaused(false);
      return;
    default:
      return;
  }
}

// Gives each finger the index of its slot as a small id that stays the same until it lifts. Slots
// are freed but never erased, since that would renumber the others: if A and B hold 0 and 1 and A
// lifts, the next finger gets 0 while B keeps 1.
void Window::HandleFinger(const SDL_Event& event) {
  const SDL_TouchFingerEvent& finger = event.tfinger;
  const bool isNew = event.type == SDL_FINGERDOWN;
  const auto id = std::ranges::find(fingers_, isNew ? kFreeFinger : finger.fingerId) - fingers_.begin();
  if (id == std::ssize(fingers_)) {
    // A motion or lift of a finger whose start was not seen is ignored.
    if (!isNew) return;
    fingers_.emplace_back();
  }
  fingers_[id] = event.type == SDL_FINGERUP ? kFreeFinger : finger.fingerId;
  const TouchPhase phase = isNew                        ? TouchPhase::kBegan
                           : event.type == SDL_FINGERUP ? TouchPhase::kEnded
                                                        : TouchPhase::kMoved;
  // SDL gives finger positions as fractions of the window: y = 0.25 at a height of 800 becomes
  // 600.
  Input::PostTouch(static_cast<int>(id), phase, Vector2(finger.x, 1 - finger.y) * Screen::size(),
                   finger.pressure);
}

// Call it before Present, since a swap leaves the back buffer undefined. OpenGL returns the bottom
// row first, as Bitmap stores it, so nothing is flipped. Framebuffer 0 stays bound for reading
// afterwards.
Bitmap Window::ReadPixels() const {
  Bitmap bitmap(Screen::width(), Screen::height());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadPixels(0, 0, bitmap.width(), bitmap.height(), GL_RGBA, GL_UNSIGNED_BYTE, bitmap.pixels().data());
  // The window's alpha is whatever blending left there; the picture on screen is opaque.
  for (Color32& pixel : bitmap.pixels()) pixel.a = 255;
  return bitmap;
}

void Window::Present() {
  // Off screen, a swap shows nothing and so sends nothing to the driver: without this, software drawing
  // kept every frame's commands and buffer copies, and memory grew by a frame's worth each frame.
  glFlush();
  SDL_GL_SwapWindow(window_);
}

std::string Clipboard::text() {
  if (!Window::current()) return Immortal<PrivateClipboard>().text;
  // SDL allocates the text and the caller must release it with SDL_free.
  const std::unique_ptr<char, void (*)(void*)> text(SDL_GetClipboardText(), SDL_free);
  return text ? text.get() : "";
}

void Clipboard::SetText(const std::string& text) {
  // Stored even when there is a window, so that the text can still be read after the window
  // closes.
  Immortal<PrivateClipboard>().text = text;
  if (Window::current()) SDL_SetClipboardText(text.c_str());
}

}  // namespace wolf
