#pragma once

#include <functional>
#include <memory>

#include "core/util/object_pools.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace wolf {

class Camera;
class Canvas;
class RectTransform;

// An idle timer: once started, calls `blockDown` after every `blockCD` seconds without a press.
class InputBlockCD : public Component {
 public:
  static void Describe(TypeBuilder<InputBlockCD, Component>& type);

  void startCD();
  void stopCD() { working = false; }
  void Start() override { blockTime = 0; }
  void Update() override;

  float blockCD = 0;  // Seconds of idleness.
  std::function<void()> blockDown;
  float blockTime = 0;  // Idle so far.
  bool working = false;
};

// A tap on a 3D collider, seen through the camera on this object, calls `onClick` with the collider's
// object. Taps on the UI, with two fingers or of a double tap are left alone.
class ModelClickHandler : public Component {
 public:
  static void Describe(TypeBuilder<ModelClickHandler, Component>& type);

  void Start() override;
  void Update() override;

  std::function<void(SceneObject*)> onClick;
  Ref<Camera> _camera;

  static constexpr float kReach = 1000;  // World units.
};

// Calls `onMouseDown` every frame while the primary pointer is held and, once per assignment,
// `unclickCallback` after `unclickTime` seconds without a press when `isUnclickWait` is set.
class MouseEvent : public Component {
 public:
  static void Describe(TypeBuilder<MouseEvent, Component>& type);

  void OnEnable() override;
  void Update() override;

  std::function<void()> onMouseDown;
  std::function<void()> unclickCallback;
  int unclickTime = 10;  // Seconds.
  bool isUnclickWait = false;
  float startWaitTime = 0;  // Game time of enabling or of the last press.
};

// Shows a pooled copy of `follow` for half a second wherever the primary pointer goes down.
class MouseEffect : public Component {
 public:
  static void Describe(TypeBuilder<MouseEffect, Component>& type);

  void Wake() override;
  void Update() override;
  void OnDisable() override;

  Ref<RectTransform> follow;  // The template of the effect, among its copies' siblings.
  Ref<Canvas> _canvas;        // The nearest parent canvas, found on first use.
  std::unique_ptr<EasyObjectPool<Ref<SceneObject>>> pool;

  static constexpr float kShowSeconds = 0.5f;

 private:
  Routine Show(Vector2 point);
  void Hide(const Ref<SceneObject>& copy);

  std::vector<Ref<SceneObject>> shown_;  // Copies out of the pool.
};

}  // namespace wolf
