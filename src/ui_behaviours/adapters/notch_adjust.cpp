/*
 * Shifts or resizes UI rectangles on screens with a notch. NotchAdjust::OnEnable guards the
 * adjustment and leaves the change itself to the Adjust of the derived class; NoNotchAdjust works
 * alone. The notch values must be set before the components are enabled.
 */
#include "ui_behaviours/adapters/notch_adjust.h"

#include "engine/scene/scene_object.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<NotchAdjust, NotchAdjustPos, NotchAdjustSize, NotchAdjustSizeOffset, NoNotchAdjust>
    kTypes;

RectTransform& RectOf(const Component& component) {
  const Ref<RectTransform> rect = component.object().rectTransform();
  if (!rect) throw Error("{} has no RectTransform", component.object().path());
  return *rect;
}

}  // namespace

void NotchAdjust::Describe(TypeBuilder<NotchAdjust, Component>& type) {
  type.Field("isNotch", &NotchAdjust::isNotch, kScript)
      .Field("notchWidth", &NotchAdjust::notchWidth, kScript)
      .Field("notchBg", &NotchAdjust::notchBg, kScript)
      .Method("Adjust", &NotchAdjust::Adjust);
}

void NotchAdjust::OnEnable() {
  // Without a notch isAdjusted stays unset, so a later enable can still adjust. Once set, it keeps
  // offsets from being added again at each enable.
  if (!isNotch || isAdjusted) return;
  rt = &RectOf(*this);
  Adjust();
  isAdjusted = true;
}

// Fetched on demand, because scripts can call Adjust before OnEnable has set `rt`.
RectTransform& NotchAdjust::rect() {
  if (!rt) rt = &RectOf(*this);
  return *rt;
}

void NotchAdjustPos::Describe(TypeBuilder<NotchAdjustPos, NotchAdjust>& type) {
  type.Field("offset", &NotchAdjustPos::offset, kAuthored);
}

void NotchAdjustPos::Adjust() {
  // A y of 0 stands for the notch width: with notchWidth 40, an offset of (10, 0) moves the
  // rectangle by (10, 40).
  if (offset.y == 0) offset.y = notchWidth;
  rect().SetAnchoredPosition(rect().anchoredPosition() + offset);
}

void NotchAdjustSize::Describe(TypeBuilder<NotchAdjustSize, NotchAdjust>& type) {
  type.Field("size", &NotchAdjustSize::size, kAuthored);
}

void NotchAdjustSize::Adjust() { rect().SetSizeDelta(size == Vector2(0) ? notchBg : size); }

void NotchAdjustSizeOffset::Describe(TypeBuilder<NotchAdjustSizeOffset, NotchAdjust>& type) {
  type.Field("offset", &NotchAdjustSizeOffset::offset, kAuthored);
}

void NotchAdjustSizeOffset::Adjust() { rect().SetSizeDelta(rect().sizeDelta() + offset); }

void NoNotchAdjust::Describe(TypeBuilder<NoNotchAdjust, Component>& type) {
  type.Field("direct", &NoNotchAdjust::direct, kAuthored);
}

void NoNotchAdjust::OnEnable() {
  if (!NotchAdjust::isNotch) return;
  // Sets the corner outright, so repeated enables do not add up; notchWidth 40 and direct -1 give
  // (0, -40).
  RectOf(*this).SetOffsetMax(Vector2(0, NotchAdjust::notchWidth * static_cast<float>(direct)));
}

}  // namespace wolf
