/*
 * Holds the data of keyframed clips and puts it in order as it is set, so that readers need no
 * checks of their own. SetCurves accepts only properties that CurveBinding::channel can number and
 * smooths the curves that ask for it, while SetEvents sorts by time. The length is either set
 * explicitly or derived from the stored curves at each call.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/base/error.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<AnimationClip> kTypes{TypeGroup::kEngine};
const RegisterTypes<CurveBinding, AnimationEvent> kValueTypes{TypeGroup::kValue};

constexpr unsigned kBoth = kAuthored | kScript;

// Tangents that follow the slope between each key's neighbours; the ends are flat.
void Smooth(AnimationCurve& curve) {
  std::vector<Keyframe> keys = curve.keys();
  // Writing the bound as i + 1 < size avoids unsigned wrap-around on an empty list, and curves of
  // fewer than three keys skip the loop. Keys (0, 0), (1, 10), (2, 40) give the middle one a slope
  // of 40 / 2 = 20.
  for (std::size_t i = 1; i + 1 < keys.size(); ++i) {
    const float span = keys[i + 1].time - keys[i - 1].time;
    // Neighbours at the same time would divide by zero, so they give a flat tangent.
    const float slope = span > 0 ? (keys[i + 1].value - keys[i - 1].value) / span : 0;
    keys[i].inTangent = keys[i].outTangent = slope;
  }
  curve.SetKeys(std::move(keys));
}

}  // namespace

void CurveBinding::Describe(TypeBuilder<CurveBinding>& type) {
  type.Field("path", &CurveBinding::path, kBoth)
      .Field("property", &CurveBinding::property, kBoth)
      .Field("curve", &CurveBinding::curve, kBoth)
      .Field("smooth", &CurveBinding::smooth, kBoth);
}

int CurveBinding::channel() const {
  static constexpr std::array<std::string_view, 3> kGroups = {"position.", "rotation.", "scale."};
  for (int group = 0; group < 3; ++group) {
    const std::string_view name = kGroups[group];
    // The exact size leaves one character after the prefix, so "position.xy" is refused and back()
    // is the axis. "scale.y" gives 2 * 3 + 1 = 7.
    if (property.size() != name.size() + 1 || !property.starts_with(name)) continue;
    const char axis = property.back();
    if (axis >= 'x' && axis <= 'z') return group * 3 + (axis - 'x');
  }
  return -1;
}

void AnimationEvent::Describe(TypeBuilder<AnimationEvent>& type) {
  type.Field("time", &AnimationEvent::time, kBoth)
      .Field("function", &AnimationEvent::function, kBoth)
      .Field("parameter", &AnimationEvent::parameter, kBoth);
}

void AnimationClip::Describe(TypeBuilder<AnimationClip, Asset>& type) {
  type.Constructor<>()
      .Property("length", &AnimationClip::length, &AnimationClip::SetLength, kBoth)
      .Field("loop", &AnimationClip::loop, kBoth)
      .Property("curves", &AnimationClip::curves, &AnimationClip::SetCurves, kBoth)
      .Property("events", &AnimationClip::events, &AnimationClip::SetEvents, kBoth);
}

void AnimationClip::SetCurves(std::vector<CurveBinding> curves) {
  // The work is done on the by-value argument, so a throw leaves the clip's present curves
  // untouched.
  for (CurveBinding& binding : curves) {
    if (binding.channel() < 0)
      throw Error("'{}' is no animated property: use position, rotation or scale, then .x, .y or .z",
                  binding.property);
    if (binding.smooth) Smooth(binding.curve);
  }
  curves_ = std::move(curves);
}

void AnimationClip::SetEvents(std::vector<AnimationEvent> events) {
  // A stable sort keeps events of equal time in the order they were given.
  std::ranges::stable_sort(events, {}, &AnimationEvent::time);
  events_ = std::move(events);
}

float AnimationClip::length() const {
  if (length_ > 0) return length_;
  float last = 0;
  for (const CurveBinding& binding : curves_) {
    // Looks at the final key alone, which relies on keys being in time order. A clip without keys
    // has length 0.
    if (!binding.curve.keys().empty()) last = std::max(last, binding.curve.keys().back().time);
  }
  return last;
}

void AnimationClip::SetLength(float seconds) {
  // Negative, infinite and NaN lengths become 0, which hands the length back to the curves.
  length_ = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0;
}

}  // namespace wolf
