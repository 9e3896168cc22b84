#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/types/type_info.h"

namespace wolf {

enum class TouchPhase { kBegan, kMoved, kStationary, kEnded, kCanceled };
void Describe(EnumBuilder<TouchPhase>& type);

// Letters and digits are their lower-case ASCII codes: Key('a').
enum class Key {
  kBackspace = 8,
  kTab = 9,
  kEnter = 13,
  kEscape = 27,
  kSpace = 32,
  kDelete = 127,
  kLeft = 256,
  kRight,
  kUp,
  kDown,
  kHome,
  kEnd,
  kShift,
  kControl,
  kAlt,
  kF1,
  kF12
};
void Describe(EnumBuilder<Key>& type);

// A finger, or the left mouse button as finger 0. Positions are screen pixels.
struct Touch {
  static void Describe(TypeBuilder<Touch>& type);
  bool isOver() const { return phase == TouchPhase::kEnded || phase == TouchPhase::kCanceled; }

  int fingerId = 0;
  TouchPhase phase = TouchPhase::kBegan;
  Vector2 position;
  Vector2 deltaPosition;  // Since the last frame.
  float pressure = 1;
  float maximumPossiblePressure = 0;  // Of the device; 0 where it reports no pressure, as a mouse.
  int tapCount = 1;
};

// The input of this frame.
class Input {
 public:
  static void Describe(TypeBuilder<Input>& type);

  // In the order they began. Each shows kBegan for one frame, and its end for one later frame.
  static const std::vector<Touch>& touches();
  static Vector2 pointerPosition();  // Of the mouse, or the first touch.
  static float wheel();              // Notches; positive away from the user.
  static bool IsKeyHeld(Key key);
  static bool WasKeyPressed(Key key);
  static const std::vector<Key>& keyStrokes();  // Presses and their repeats, for text editing.
  static const std::string& typedText();

  // The host, tests and scripted play post events for the coming frames. They apply in order.
  // With a pressure, the device reports one, up to 1; without, the touch reads 1 and tells no pressure.
  static void PostTouch(int fingerId, TouchPhase phase, Vector2 position,
                        std::optional<float> pressure = std::nullopt);
  static void PostHover(Vector2 position);
  static void PostWheel(float notches);
  static void PostKey(Key key, bool down);
  static void PostText(std::string text);
};

}  // namespace wolf
