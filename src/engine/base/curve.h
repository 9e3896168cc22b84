#pragma once

#include <vector>

namespace wolf {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

// A cubic Hermite curve through keyframes. It holds its end values outside them and is 0 without any.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }
  static AnimationCurve Linear(float startTime, float startValue, float endTime, float endValue);

  float Evaluate(float time) const;
  void AddKey(const Keyframe& key);
  void SetKeys(std::vector<Keyframe> keys);
  const std::vector<Keyframe>& keys() const { return keys_; }  // In time order.

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace wolf
