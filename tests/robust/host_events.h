#pragma once

#include "engine/base/math.h"

// What a device's system tells the window, queued as the system would queue it; Window::PollEvents
// hands it on in the next frame.
namespace wolf::test {

enum class FingerPhase { kDown, kMove, kUp };
// `point` is in screen pixels, origin bottom-left.
void PostFinger(int finger, FingerPhase phase, Vector2 point);
// Losing the focus and going to the background, or coming back.
void PostBackground(bool inBackground);
void PostBackKey(bool pressed);
// Resizes the current window; the system reports the new size.
void ResizeWindow(int width, int height);

}  // namespace wolf::test
