#pragma once

#include <cstdint>

#include "core/util/singleton_registry.h"
#include "engine/scene/scene_object.h"
#include "ui_kit/animation/trunk_animation.h"

namespace wolf {

class TTweenAnimation;

// The global animation settings, which every TrunkAnimation reads at each step, and a family of helpers
// that scale, show, hide and destroy objects with tweens:
//
//   AnimationTool::HideObjectWithScale(panel, 0.3f, 1, 0);   // shrinks, deactivates, restores the scale
//   co_await AnimationTool::Wait(1);                          // one second of animation time
//
// The helpers run their routines on the registry singleton, and step the tween themselves while the
// engine does not (its object switched off, the tween disabled), so an animation goes on to its end
// whatever happens to its target's activity; a starter starts the routine of the same name there and
// returns at once. Each does nothing for an absent or destroyed object. The tween is the object's own,
// added when missing.
class AnimationTool : public TrunkAnimation, public ISington {
 public:
  static inline bool isPaused = false;
  static inline float timeScale = 1;
  static inline bool isRealTime = true;          // False: each step is the fixed `gap`.
  static inline bool isFixedUnRealTime = false;  // With fixed steps: at most the frame time.
  static inline std::int64_t waitId = 0;         // The last wait id handed out.

  // The singleton, made on first use under the registry's root.
  static AnimationTool& instance() { return SingtonMng::GetMono<AnimationTool>(); }
  void SingtonInit() override {}

  // Ends after `time` seconds of the singleton's animation time.
  static Routine Wait(float time);

  static void TranslateTo(Transform* target, float x, float y, float z);
  static void TranslateTo(SceneObject* target, float x, float y, float z);
  static void RotateTo(Transform* target, float x, float y, float z);
  static void RotateTo(SceneObject* target, float x, float y, float z);
  // Alpha goes through the object's fade tween; this one leaves the object as it is.
  static void SetObjectAlpha(SceneObject* /*object*/, float /*alpha*/) {}

  // Fades through the object's canvas group, which the helpers do not add.
  static void Alpha(SceneObject* object, float duration, float from, float to);  // Restarts the fade.
  static Routine YieldAlpha(Ref<SceneObject> object, float duration, float from, float to);
  static Routine YieldShowObjectWithAlpha(Ref<SceneObject> object, float duration);  // From 0 to 1.
  static void ShowObjectWithAlpha(SceneObject* object, float duration);
  static Routine YieldHideObjectWithAlpha(Ref<SceneObject> object, float duration);  // From 1 to 0.
  static void HideObjectWithAlpha(SceneObject* object, float duration);
  static Routine YieldDestroyObjectWithAlpha(Ref<SceneObject> object, float duration);
  static void DestroyObjectWithAlpha(SceneObject* object, float duration);

  // Scales x and y from `from` (the current x scale when -1) to `to`, z to 1.
  static Routine YieldScale(Ref<SceneObject> object, float duration, float to, float from = -1);
  static void Scale(SceneObject* object, float duration, float to, float from = -1);
  static Routine YieldShowObjectWithScale(Ref<SceneObject> object, float duration, float from, float to);
  static void ShowObjectWithScale(SceneObject* object, float duration, float from, float to);
  // Leaves the object's scale at `from` once it is hidden, ready for the next show.
  static Routine YieldHideObjectWithScale(Ref<SceneObject> object, float duration, float from, float to);
  static void HideObjectWithScale(SceneObject* object, float duration, float from, float to);
  static Routine YieldDestroyObjectWithScale(Ref<SceneObject> object, float duration, float from, float to);
  static void DestroyObjectWithScale(SceneObject* object, float duration, float from, float to);

  // Activates the animation's object and plays it to its end; then leaves the object, deactivates it or
  // destroys it.
  static Routine YieldPlayNShow(Ref<TrunkAnimation> animation);
  static Routine YieldPlayNHide(Ref<TrunkAnimation> animation);
  static Routine YieldPlayNDestroy(Ref<TrunkAnimation> animation);

 private:
  enum class After { kShow, kHide, kDestroy };
  static Routine PlayThen(Ref<TrunkAnimation> animation, After after);
  static Routine ScaleThen(Ref<SceneObject> object, float duration, float from, float to, After after);
  static Routine FadeThen(Ref<SceneObject> object, float duration, float from, float to, After after);
  // Starts the routine on the singleton and waits for it there, ending in the same frame as it does.
  static Routine OnSingleton(Routine routine);
  // Plays the animation and waits for its end, stepping it on the frames that the engine does not.
  static Routine PlayToEnd(Ref<TrunkAnimation> animation);
  static void Start(Routine routine) { instance().StartRoutine(std::move(routine)); }
};

}  // namespace wolf
