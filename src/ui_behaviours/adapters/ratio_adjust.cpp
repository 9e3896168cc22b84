/*
 * Fits rectangles to their parent or to the screen's aspect by writing size deltas, anchors and
 * local scales. RatioAdjust and RatioAdjustScale work from the parent's rectangle and remember the
 * parent of the last run, so a parent message without a change does nothing. RatioAdjustHeight and
 * RatioAdjustScaleSelf read the screen's aspect instead, through ByAspect, when they wake.
 * RatioFix stores its rectangles and its aspect in Wake, and UpdateView then works from what is
 * stored. The shared helpers throw on a zero aspect or a plain transform, whereas UpdateView logs
 * a warning or leaves a size alone.
 */
#include "ui_behaviours/adapters/ratio_adjust.h"

#include <algorithm>

#include "engine/host/application.h"
#include "engine/image/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/types/type_builder.h"
#include "engine/ui/image.h"
#include "ui_behaviours/adapters/notch_adjust.h"
#include "ui_behaviours/adapters/rect_sizes.h"

namespace wolf {
namespace {

const RegisterTypes<RatioAdjustType, RatioAdjustScaleType, RatioFixSolution, RatioAdjust, RatioAdjustScale,
                    RatioAdjustHeight, RatioAdjustScaleSelf, RatioFix>
    kTypes;

// The rectangle of the component's object and of its parent; throws when either is a plain transform.
// The parent is null when there is none.
std::pair<RectTransform*, RectTransform*> RectsOf(const Component& component) {
  RectTransform* self = component.object().rectTransform();
  if (!self) throw Error("{} has no RectTransform", component.object().path());
  const Ref<Transform> parent = component.transform().parent();
  if (!parent) return {self, nullptr};
  RectTransform* parentRect = Cast<RectTransform>(parent.get());
  if (!parentRect) throw Error("the parent of {} has no RectTransform", component.object().path());
  return {self, parentRect};
}

// Both sides are checked because either can be the divisor, depending on which axis the caller
// keeps. In floats a zero would otherwise turn into an infinite or NaN size without any error.
void CheckAspect(Vector2 aspect, const Component& component) {
  if (aspect.x == 0 || aspect.y == 0)
    throw Error("{}: an aspect of ({}, {}) has a zero", component.object().path(), aspect.x, aspect.y);
}

// Height over width, the same way round as y over x in ByAspect: a screen of 1080 by 2160 gives 2.
float ScreenAspect() {
  return SafeDivide(static_cast<float>(Screen::height()), static_cast<float>(Screen::width()));
}

// Between `from` and `to` by where the screen's aspect lies between the two aspects (width, height);
// outside them it holds the nearer end.
float ByAspect(Vector3 from, Vector3 to, const Component& component) {
  CheckAspect(Vector2(from), component);
  CheckAspect(Vector2(to), component);
  const float low = from.y / from.x;
  const float high = to.y / to.x;
  // With ends of (9, 16, 100) and (10, 22, 150) the aspects are 1.778 and 2.2. A screen aspect of
  // 2 lies 0.526 of the way between them, so the result is about 126.3.
  return LerpUnclamped(from.z, to.z, InverseLerp(low, high, ScreenAspect()));
}

}  // namespace

void Describe(EnumBuilder<RatioAdjustType>& type) {
  type.Value("Width", RatioAdjustType::kWidth).Value("Height", RatioAdjustType::kHeight);
}

void Describe(EnumBuilder<RatioAdjustScaleType>& type) {
  type.Value("Width", RatioAdjustScaleType::kWidth)
      .Value("Height", RatioAdjustScaleType::kHeight)
      .Value("Match", RatioAdjustScaleType::kMatch);
}

void Describe(EnumBuilder<RatioFixSolution>& type) {
  type.Value("Width", RatioFixSolution::kWidth)
      .Value("Height", RatioFixSolution::kHeight)
      .Value("Both", RatioFixSolution::kBoth);
}

void RatioAdjust::Describe(TypeBuilder<RatioAdjust, Component>& type) {
  type.Field("supposeRatio", &RatioAdjust::supposeRatio, kAuthored)
      .Field("adjustType", &RatioAdjust::adjustType, kAuthored);
}

void RatioAdjust::OnParentChanged() {
  if (transform().parent() != parent_) Run();
}

void RatioAdjust::Run() {
  // Recorded before anything below can return or throw, so OnParentChanged does not try a missing
  // or unusable parent again until the parent changes.
  parent_ = transform().parent();
  const auto [self, parent] = RectsOf(*this);
  if (!parent) return;
  CheckAspect(supposeRatio, *this);
  Vector2 size = parent->rect().size();
  if (adjustType == RatioAdjustType::kHeight) {
    // A parent of 800 by 1600 with a ratio of 9 to 16 gives 1600 * 9 / 16 = 900: the kept axis
    // matches the parent, the other may exceed it.
    size.x = size.y * supposeRatio.x / supposeRatio.y;
  } else {
    size.y = size.x * supposeRatio.y / supposeRatio.x;
  }
  // A size delta equals the size only where the anchors meet; stretched anchors add their span of
  // the parent to it. It is set afresh here, so the notch band added below does not pile up in the
  // size from run to run.
  self->SetSizeDelta(size);
  if (NotchAdjust::isNotch) {
    // Added at every run, as the templates were laid out for it.
    self->SetSizeDelta(self->sizeDelta() + Vector2(0, NotchAdjust::notchWidth));
    self->SetAnchoredPosition(self->anchoredPosition() + Vector2(0, NotchAdjust::notchWidth * 0.25f));
  }
}

void RatioAdjustScale::Describe(TypeBuilder<RatioAdjustScale, Component>& type) {
  type.Field("supposeRatio", &RatioAdjustScale::supposeRatio, kAuthored)
      .Field("adjustType", &RatioAdjustScale::adjustType, kAuthored)
      .Field("offset", &RatioAdjustScale::offset, kAuthored);
}

void RatioAdjustScale::OnParentChanged() {
  if (transform().parent() != parent_) Run();
}

void RatioAdjustScale::Run() {
  parent_ = transform().parent();
  const auto [self, parent] = RectsOf(*this);
  if (!parent) return;
  CheckAspect(supposeRatio, *this);
  const Vector2 own = self->rect().size();
  // Both scales divide by the rectangle's own size, so a rectangle with a zero side throws here.
  CheckAspect(own, *this);
  Vector2 size = parent->rect().size() + offset;
  const float rx = supposeRatio.x;
  const float ry = supposeRatio.y;
  RatioAdjustScaleType mode = adjustType;
  if (mode == RatioAdjustScaleType::kMatch) {
    // The left side is the y scale if the width is kept, the right side the x scale if the height
    // is kept. For an own size of 900 by 1600, a ratio of 9 to 16 and a target of 1000 by 1600
    // they are 1.11 and 1, so the width is kept and the result, 1000 by about 1778, covers the
    // target.
    mode = (size.x * ry / rx) / own.y < (size.y * rx / ry) / own.x ? RatioAdjustScaleType::kHeight
                                                                   : RatioAdjustScaleType::kWidth;
  }
  // Added after the match is decided, so the band does not sway the choice of axis. Only the
  // Height branch carries it into the scale, as the other one derives y from x.
  if (NotchAdjust::isNotch) size.y += NotchAdjust::notchWidth;
  if (mode == RatioAdjustScaleType::kHeight) {
    size.x = size.y * rx / ry;
  } else {
    size.y = size.x * ry / rx;
  }
  const float sx = size.x / own.x;
  const float sy = size.y / own.y;
  // The two scales differ when the rectangle's own proportions are not those of supposeRatio; z
  // then takes the smaller.
  self->SetLocalScale(Vector3(sx, sy, std::min(sx, sy)));
  if (NotchAdjust::isNotch)
    self->SetAnchoredPosition(self->anchoredPosition() + Vector2(0, NotchAdjust::notchWidth * 0.25f));
}

void RatioAdjustHeight::Describe(TypeBuilder<RatioAdjustHeight, Component>& type) {
  type.Field("min", &RatioAdjustHeight::min, kAuthored)
      .Field("max", &RatioAdjustHeight::max, kAuthored)
      .Field("fitNotch", &RatioAdjustHeight::fitNotch, kAuthored);
}

void RatioAdjustHeight::Wake() {
  float height = ByAspect(min, max, *this);
  if (NotchAdjust::isNotch) height += fitNotch;
  // Only the first rectangle is used, yet RectsOf also throws when the parent is a plain
  // transform.
  RectTransform* self = RectsOf(*this).first;
  self->SetSizeDelta(Vector2(self->sizeDelta().x, height));
}

void RatioAdjustScaleSelf::Describe(TypeBuilder<RatioAdjustScaleSelf, Component>& type) {
  type.Field("ratioMin", &RatioAdjustScaleSelf::ratioMin, kAuthored)
      .Field("ratioMax", &RatioAdjustScaleSelf::ratioMax, kAuthored);
}

void RatioAdjustScaleSelf::Wake() { transform().SetLocalScale(Vector3(ByAspect(ratioMin, ratioMax, *this))); }

void RatioFix::Describe(TypeBuilder<RatioFix, Component>& type) {
  type.Field("solution", &RatioFix::solution, kAuthored)
      .Field("aspectRatio", &RatioFix::aspectRatio, kAuthored)
      .Field("calculateInAwake", &RatioFix::calculateInAwake, kAuthored)
      .Field("alwaysUpdate", &RatioFix::alwaysUpdate, kAuthored)
      .Field("scaleFollowObj", &RatioFix::scaleFollowObj, kAuthored);
}

// Leaves null for whatever is not a rectangle instead of throwing; UpdateView tests for it.
// Without alwaysUpdate this runs only in Wake, so a later change of parent goes unseen.
void RatioFix::TakeRects() {
  rectSelf = object().rectTransform();
  const Ref<Transform> parent = transform().parent();
  rectParent = parent ? Cast<RectTransform>(parent.get()) : nullptr;
}

void RatioFix::Wake() {
  TakeRects();
  // One zero side is enough to replace the whole aspect: (16, 0) is dropped, not completed. The
  // picture's size in its own units takes its place, which also sets the scale given to
  // scaleFollowObj.
  if (aspectRatio.x == 0 || aspectRatio.y == 0) {
    if (const auto image = object().GetComponent<Image>()) {
      if (!image->sprite()) return;
      aspectRatio = image->sprite()->rect.size();
      aspectReady = true;
      return;
    }
    if (const auto raw = object().GetComponent<RawImage>()) {
      if (!raw->texture()) return;
      aspectRatio = Vector2(raw->texture()->width(), raw->texture()->height());
      aspectReady = true;
      return;
    }
    if (object().GetComponent<Graphic>()) return;  // A graphic without a picture gives no aspect.
  }
  // Reached with an authored aspect, but also with a zero one on an object without any graphic.
  // That is why UpdateView tests the two sides as well as this flag.
  aspectReady = true;
  if (calculateInAwake) UpdateView();
}

void RatioFix::OnEnable() {
  if (!calculateInAwake) UpdateView();
}

void RatioFix::Update() {
  if (!alwaysUpdate) return;
  TakeRects();
  UpdateView();
}

void RatioFix::UpdateView() {
  if (!rectParent || !rectSelf) {
    Log::Warning("{}'s parent don't has Component RectTransform,Failed to update view!", object().name());
    return;
  }
  const Vector2 parent = rectParent->rect().size();
  const float ax = aspectRatio.x;
  const float ay = aspectRatio.y;
  // Left at (0, 0) with no picture there is no aspect: what depends on one stays as it is.
  const bool hasAspect = aspectReady && ax != 0 && ay != 0;
  RectTransform& self = *rectSelf;
  // The anchors must be set before the sizes, since SetSizeAlong works out the delta from the
  // current ones. For kWidth, a parent 1000 wide and an aspect of 16 to 9, the x delta is 0 under
  // stretched anchors and the y delta is 562.5 under anchors that meet.
  switch (solution) {
    case RatioFixSolution::kWidth:
      self.SetAnchorMin(widthMin);
      self.SetAnchorMax(widthMax);
      SetSizeAlong(self, 0, parent.x);
      if (hasAspect) SetSizeAlong(self, 1, parent.x * ay / ax);
      break;
    case RatioFixSolution::kHeight:
      self.SetAnchorMin(heightMin);
      self.SetAnchorMax(heightMax);
      SetSizeAlong(self, 1, parent.y);
      if (hasAspect) SetSizeAlong(self, 0, parent.y * ax / ay);
      break;
    // The aspect plays no part here: the rectangle takes the parent's size on both axes.
    case RatioFixSolution::kBoth:
      self.SetAnchorMin(Vector2(0));
      self.SetAnchorMax(Vector2(1));
      SetSizeAlong(self, 1, parent.y);
      SetSizeAlong(self, 0, parent.x);
      break;
    // The size delta is left as it was, so a rectangle whose anchors were stretched changes size
    // when they close on the centre.
    default:
      self.SetAnchorMin(Vector2(0.5f));
      self.SetAnchorMax(Vector2(0.5f));
      self.SetAnchoredPosition(Vector2(0));
      break;
  }
  // Read after the fitting, so the scale follows the new size. A picture of 200 by 100 shown at
  // 400 by 200 gives a scale of 2 on both axes.
  if (scaleFollowObj && hasAspect) {
    const Vector2 own = self.rect().size();
    scaleFollowObj->SetLocalScale(Vector3(own.x / ax, own.y / ay, 1));
  }
}

}  // namespace wolf
