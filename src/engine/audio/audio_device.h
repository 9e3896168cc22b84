#pragma once

#include <vector>

namespace wolf {

// The one sound output. It opens the system's default device on first use; without one the game runs
// silently and sources keep time by the frame clock. Tests open a loopback device instead, which the
// engine mixes once per frame, as much as the frame lasted, into a buffer that the test reads.
class AudioDevice {
 public:
  enum class Mode { kClosed, kSilent, kSpeakers, kLoopback };

  static Mode mode();
  // Opens the default device if nothing is open yet, falling back to silence.
  static void OpenDefault();
  // Each throws when something is open already, because sources cannot move between devices.
  static void OpenSilent();
  static void OpenLoopback(int frequency = 44100);
  static int frequency();  // Of the mix; 0 when silent.
  // Loopback only: the stereo frames mixed since the last call, interleaved left and right.
  static std::vector<float> TakeMix();

  // For the sound classes: true when there is a context to make sources and buffers in.
  static bool hasOutput();
  // Deletes a buffer as soon as no source uses it any more.
  static void RetireBuffer(unsigned buffer);
  // Mixes `seconds` more of the loopback output; the frame does this by itself.
  static void Mix(float seconds);
};

}  // namespace wolf
