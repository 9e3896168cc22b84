#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/curve.h"
#include "engine/ui/event_system.h"

namespace wolf {

class TButton;

// A named curve of the scene's CurveManager.
struct CurveItem {
  static void Describe(TypeBuilder<CurveItem>& type);
  std::string name;
  AnimationCurve curve;
};

// The scene's named curves. The manager that woke last is `instance`.
class CurveManager : public Component {
 public:
  static void Describe(TypeBuilder<CurveManager, Component>& type);

  static inline Ref<CurveManager> instance;
  static const AnimationCurve simple;  // Eases in and out: 3t^2 - 2t^3.
  // The curve of that name, else `simple`; never fails.
  static const AnimationCurve& GetCurveByName(const std::optional<std::string>& name);

  std::vector<CurveItem> curves;  // Authored; moved into `map` on waking.
  std::map<std::string, AnimationCurve> map;

 protected:
  void Wake() override;
};

// Scales its target up while the button is pressed and back when released, on the `simple` curve going
// and on `curveName` coming back. A button that is not interactable does not scale, and snaps back.
class ButtonScale : public Component,
                    public PointerDownHandler,
                    public PointerUpHandler,
                    public PointerExitHandler {
 public:
  static void Describe(TypeBuilder<ButtonScale, Component>& type);

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;

  Vector3 from{1, 1, 1};
  Vector3 to{1.1f, 1.1f, 1.1f};
  std::string curveName;
  float headTime = 0.1f;  // Seconds of the press.
  float tailTime = 0.1f;  // Seconds of the release; 0 or less jumps.
  Ref<SceneObject> target;
  Ref<TButton> btn;
  RoutineHandle currentAnim;

 protected:
  void Wake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Play(Vector3 end, float duration, const AnimationCurve& curve);
  Routine Animate(Vector3 end, float duration, AnimationCurve curve);
  void Release();
};

}  // namespace wolf
