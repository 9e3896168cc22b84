#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/base/data.h"
#include "engine/scene/routine.h"
#include "engine/types/type_info.h"

namespace wolf {

class SceneObject;
class Transform;

// A piece of behaviour on a SceneObject; made by AddComponent, content or Instantiate. A constructor
// cannot reach the object yet: set up in Wake. Searches for other components are on object().
class Component : public Object {
 public:
  static void Describe(TypeBuilder<Component, Object>& type);

  SceneObject& object() const { return *object_; }
  Transform& transform() const { return *transform_; }
  const std::string& name() const override;  // The object's.
  void SetName(std::string name) override;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // True from just before OnEnable until just before OnDisable.
  bool isActiveAndEnabled() const { return isRunning_; }

  // Runs the first step now. The routine ends when the object is deactivated or this is destroyed. On
  // an inactive object it logs an error and returns null.
  RoutineHandle StartRoutine(Routine routine, std::string_view name = {});
  void StopRoutine(const RoutineHandle& routine);  // Ignores null.
  void StopRoutine(std::string_view name);
  void StopAllRoutines();

  // These name a Message of the type table, and throw for an unknown one. Delayed calls count game
  // time, go on while the component is off, and end with it.
  void Call(std::string_view message, const Data& argument = {});
  void Invoke(std::string_view message, float delay);
  void InvokeRepeating(std::string_view message, float delay, float period);
  void CancelInvoke(std::string_view message = {});  // Empty: all.
  bool IsInvoking(std::string_view message = {}) const;

  // Callbacks. An exception in one is logged and the frame goes on.
  virtual void Wake() {}  // Once, when the object is first active, even if this is disabled.
  virtual void OnEnable() {}
  virtual void Start() {}  // Once, before the first update.
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}  // Only after Wake. Everything destroyed with it is still usable.
  // These reach the woken components of active objects, enabled or not.
  virtual void OnParentChanged() {}  // Of this object or an ancestor.
  virtual void OnRectResized() {}    // The size or the pivot of its RectTransform.
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  // For Frame.
  static void RunFixedUpdates();
  static void RunUpdates();
  static void RunLateUpdates();
  static void RunDelayedCalls();

 protected:
  void Dispose() override;

 private:
  friend class SceneObject;
  class CallbackList;

  // Wakes, enables or disables, to match the flags of this and its object.
  void Refresh();
  void NotifyDestroy();
  void Detach();
  void EnsureStarted();

  SceneObject* object_ = nullptr;
  Transform* transform_ = nullptr;
  bool enabled_ = true;
  bool isAwake_ = false;
  bool isRunning_ = false;
  bool isStarted_ = false;
  bool isDying_ = false;
  std::array<int, 4> listSlots_{};  // Positions in the callback lists while running.
  std::vector<RoutineHandle> routines_;
};

}  // namespace wolf
