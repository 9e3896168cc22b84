/*
 * Evaluates a cubic Hermite curve over keys that AddKey and SetKeys keep sorted by time, so that
 * Evaluate can find the segment by binary search.
 */
#include "engine/base/curve.h"

#include <algorithm>

#include "engine/base/math.h"

namespace wolf {

AnimationCurve AnimationCurve::Linear(float startTime, float startValue, float endTime, float endValue) {
  const float slope = SafeDivide(endValue - startValue, endTime - startTime);
  return AnimationCurve({{startTime, startValue, 0, slope}, {endTime, endValue, slope, 0}});
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  // The negated test also sends a NaN time here.
  if (!(time > keys_.front().time)) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;

  // The checks above leave a key on both sides, and `to` is strictly later than `time`, so `span`
  // is above 0.
  const auto to = std::ranges::upper_bound(keys_, time, {}, &Keyframe::time);
  const auto from = to - 1;
  const float span = to->time - from->time;
  const float t = (time - from->time) / span;
  const float u = 1 - t;
  return u * u * ((1 + 2 * t) * from->value + t * span * from->outTangent) +
         t * t * ((3 - 2 * t) * to->value - u * span * to->inTangent);
}

void AnimationCurve::AddKey(const Keyframe& key) {
  // A key goes after those of equal time.
  keys_.insert(std::ranges::upper_bound(keys_, key.time, {}, &Keyframe::time), key);
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
  keys_ = std::move(keys);
  std::ranges::stable_sort(keys_, {}, &Keyframe::time);
}

}  // namespace wolf
