#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace wolf {

class RectTransform;

enum class RatioAdjustType { kWidth, kHeight };
void Describe(EnumBuilder<RatioAdjustType>& type);
enum class RatioAdjustScaleType { kWidth, kHeight, kMatch };
void Describe(EnumBuilder<RatioAdjustScaleType>& type);
enum class RatioFixSolution { kWidth = 1, kHeight = 2, kBoth = 3 };
void Describe(EnumBuilder<RatioFixSolution>& type);

// Sizes its rectangle from its parent's to the aspect `supposeRatio` (width, height): `Height` keeps
// the parent's height, `Width` its width. On a notched screen it grows by the notch band and rises a
// quarter of it, at every run. Runs when it wakes and whenever its parent changes.
class RatioAdjust : public Component {
 public:
  static void Describe(TypeBuilder<RatioAdjust, Component>& type);
  void Wake() override { Run(); }
  void OnParentChanged() override;

  Vector2 supposeRatio{1, 1};
  RatioAdjustType adjustType = RatioAdjustType::kHeight;

 private:
  void Run();
  Ref<Transform> parent_;  // At the last run.
};

// Scales its rectangle so that it covers its parent's size plus `offset` at the aspect `supposeRatio`;
// `Match` picks the axis that fits. Runs when it wakes and whenever its parent changes.
class RatioAdjustScale : public Component {
 public:
  static void Describe(TypeBuilder<RatioAdjustScale, Component>& type);
  void Wake() override { Run(); }
  void OnParentChanged() override;

  Vector2 supposeRatio{1, 1};
  RatioAdjustScaleType adjustType = RatioAdjustScaleType::kHeight;
  Vector2 offset{0};

 private:
  void Run();
  Ref<Transform> parent_;
};

// Once, when it wakes: a height between min.z and max.z by the screen's aspect, which min and max give
// as (width, height); plus `fitNotch` on a notched screen.
class RatioAdjustHeight : public Component {
 public:
  static void Describe(TypeBuilder<RatioAdjustHeight, Component>& type);
  void Wake() override;

  Vector3 min{9, 16, 100};
  Vector3 max{10, 22, 150};
  float fitNotch = 0;
};

// Once, when it wakes: a uniform scale between ratioMin.z and ratioMax.z by the screen's aspect.
class RatioAdjustScaleSelf : public Component {
 public:
  static void Describe(TypeBuilder<RatioAdjustScaleSelf, Component>& type);
  void Wake() override;

  Vector3 ratioMin{9, 16, 1};
  Vector3 ratioMax{1, 2.2f, 1};
};

// Fits its rectangle to its parent along one axis or both, keeping the aspect `aspectRatio`, or that
// of its image's picture when the aspect has a zero. Without an aspect it leaves alone every size
// that would depend on one.
class RatioFix : public Component {
 public:
  static void Describe(TypeBuilder<RatioFix, Component>& type);

  void Wake() override;
  void OnEnable() override;
  void Update() override;
  void UpdateView();

  RatioFixSolution solution = RatioFixSolution::kHeight;  // Any other value centres it.
  Vector2 aspectRatio{0};
  bool calculateInAwake = false;
  bool alwaysUpdate = false;
  Ref<RectTransform> scaleFollowObj;
  Ref<RectTransform> rectSelf;
  Ref<RectTransform> rectParent;
  bool aspectReady = false;

  static inline Vector2 heightMin{0.5f, 0};
  static inline Vector2 heightMax{0.5f, 1};
  static inline Vector2 widthMin{0, 0.5f};
  static inline Vector2 widthMax{1, 0.5f};

 private:
  void TakeRects();
};

}  // namespace wolf
