#pragma once

namespace wolf {

// The primary pointer (the mouse, or finger 0) as the frame's input shows it.
bool PrimaryWentDown();  // This frame.
bool PrimaryHeld();      // Down now, pressed this frame or before.

}  // namespace wolf
