#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace wolf {

class RectTransform;

// The notch state, and the adjusters that move or resize a rectangle once on a notched screen. The
// start-up sets `isNotch` when the screen is taller than twice its width; nothing clears it.
class NotchAdjust : public Component {
 public:
  static void Describe(TypeBuilder<NotchAdjust, Component>& type);

  static inline bool isNotch = false;
  static inline float notchWidth = 60;  // The notch band, in canvas units.
  static inline Vector2 notchBg{825, 1650};

  // At the first enabling on a notched screen, and never again.
  void OnEnable() override;
  // The subclass's step, run at once, without the once-only guard.
  virtual void Adjust() {}

  bool isAdjusted = false;
  Ref<RectTransform> rt;  // Taken when the adjustment runs.

 protected:
  RectTransform& rect();
};

// Moves the rectangle by `offset`, whose y, when 0, becomes the notch band.
class NotchAdjustPos : public NotchAdjust {
 public:
  static void Describe(TypeBuilder<NotchAdjustPos, NotchAdjust>& type);
  void Adjust() override;
  Vector2 offset{0};
};

// Sets the size delta to `size`, or to notchBg when `size` is zero.
class NotchAdjustSize : public NotchAdjust {
 public:
  static void Describe(TypeBuilder<NotchAdjustSize, NotchAdjust>& type);
  void Adjust() override;
  Vector2 size{0};
};

// Adds `offset` to the size delta.
class NotchAdjustSizeOffset : public NotchAdjust {
 public:
  static void Describe(TypeBuilder<NotchAdjustSizeOffset, NotchAdjust>& type);
  void Adjust() override;
  Vector2 offset{0};
};

// On a notched screen, each time it is enabled: the rectangle's upper offset becomes
// (0, notchWidth * direct).
class NoNotchAdjust : public Component {
 public:
  static void Describe(TypeBuilder<NoNotchAdjust, Component>& type);
  void OnEnable() override;
  int direct = 1;
};

}  // namespace wolf
