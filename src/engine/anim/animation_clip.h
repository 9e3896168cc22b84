#pragma once

#include <string>
#include <vector>

#include "engine/base/curve.h"
#include "engine/base/data.h"
#include "engine/types/object.h"

namespace wolf {

class Transform;

// One animated number of one bone: `path` leads from the animated object to the bone ("" is the object
// itself), `property` is "position", "rotation" (Euler degrees) or "scale", then ".x", ".y" or ".z", all
// local. With `smooth` the curve's tangents are made to run smoothly through its keys.
struct CurveBinding {
  static void Describe(TypeBuilder<CurveBinding>& type);
  std::string path;
  std::string property;
  AnimationCurve curve;
  bool smooth = false;

  int channel() const;  // 0..8: position, rotation, scale, each x, y, z; -1 for an unknown property.
};

// Calls the message `function` of the animated object's components when playback passes `time`, with
// `parameter` as its argument.
struct AnimationEvent {
  static void Describe(TypeBuilder<AnimationEvent>& type);
  float time = 0;
  std::string function;
  Data parameter;
};

// Keyframed motion of a tree of bones:
//   AnimationClip { loop = true, curves = { { path = "Tail", property = "rotation.y", smooth = true,
//                   curve = { keys = { { 0, -20 }, { 0.5, 20 }, { 1, -20 } } } } } }
class AnimationClip : public Asset {
 public:
  static void Describe(TypeBuilder<AnimationClip, Asset>& type);

  // Seconds; when left at 0 it is the time of the last key of any curve.
  float length() const;
  void SetLength(float seconds);

  bool loop = false;
  const std::vector<CurveBinding>& curves() const { return curves_; }
  void SetCurves(std::vector<CurveBinding> curves);  // Throws for an unknown property, naming it.
  const std::vector<AnimationEvent>& events() const { return events_; }  // In time order.
  void SetEvents(std::vector<AnimationEvent> events);

 private:
  float length_ = 0;
  std::vector<CurveBinding> curves_;
  std::vector<AnimationEvent> events_;
};

}  // namespace wolf
