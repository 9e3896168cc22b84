#pragma once

#include <functional>

#include "engine/scene/routine.h"

namespace wolf {

// A load that completes at the start of a later frame, in request order.
class AsyncOperation : public Wait {
 public:
  using Work = std::function<Ref<Object>()>;
  static void Describe(TypeBuilder<AsyncOperation, Wait>& type);

  // An exception from `work` is logged, and the operation completes without a result.
  static Ref<AsyncOperation> Start(Work work);
  static void CompletePending();

  bool isDone() const { return !work_; }
  float progress() const { return isDone() ? 1.0f : isHeld_ ? 0.9f : 0.0f; }
  bool keepWaiting() const override { return !isDone(); }
  // What was loaded; null when that failed or it is no T.
  template <class T = Object>
  Ref<T> result() const {
    return Cast<T>(result_);
  }

  // While false the operation waits at a progress of 0.9, and later ones pass it.
  bool allowSceneActivation = true;

 private:
  Work work_;
  Ref<Object> result_;
  bool isHeld_ = false;
};

}  // namespace wolf
