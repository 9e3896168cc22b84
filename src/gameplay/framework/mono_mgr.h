#pragma once

#include <string_view>

#include "gameplay/framework/singletons.h"

namespace wolf {

// The host of the gameplay's routines and delayed calls. It lives on "SingletonMono", so what it runs
// goes on across scene changes. Routines, delayed calls by name and their cancelling are the
// component's own (StartRoutine, StopRoutine, StopAllRoutines, Invoke, InvokeRepeating, CancelInvoke,
// IsInvoking).
class MonoMgr : public SingletonMono<MonoMgr> {
 public:
  static void Describe(TypeBuilder<MonoMgr, Component>& type);

  static void Print(std::string_view message);
};

}  // namespace wolf
