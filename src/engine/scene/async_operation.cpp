/*
 * Queues load work and runs it at the start of a later frame. Start only stores the function;
 * CompletePending runs those not held back, in order, and drops the finished ones. The stored
 * function doubles as the flag for unfinished work, which isDone tests.
 */
#include "engine/scene/async_operation.h"

#include "engine/base/immortal.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<AsyncOperation> kTypes{TypeGroup::kEngine};

struct Pending {
  std::vector<Ref<AsyncOperation>> operations;
};

}  // namespace

void AsyncOperation::Describe(TypeBuilder<AsyncOperation, Wait>& type) {
  type.Property("isDone", &AsyncOperation::isDone)
      .Property("progress", &AsyncOperation::progress)
      .Property("result", &AsyncOperation::result<Object>)
      .Field("allowSceneActivation", &AsyncOperation::allowSceneActivation, kScript);
}

Ref<AsyncOperation> AsyncOperation::Start(Work work) {
  auto operation = Make<AsyncOperation>();
  operation->work_ = std::move(work);
  Immortal<Pending>().operations.push_back(operation);
  return operation;
}

void AsyncOperation::CompletePending() {
  auto& operations = Immortal<Pending>().operations;
  const std::size_t count = operations.size();  // What these start waits for the next frame.
  // Goes by index, because work that calls Start may move the vector's storage.
  for (std::size_t i = 0; i < count; ++i) {
    AsyncOperation* operation = operations[i];
    if (!operation) continue;
    operation->isHeld_ = !operation->allowSceneActivation;
    if (operation->isHeld_) continue;
    Guarded([&] { operation->result_ = operation->work_(); });
    // Reached even after a throw, so a failed operation also counts as done, with a null result.
    operation->work_ = nullptr;
  }
  std::erase_if(operations,
                [](const Ref<AsyncOperation>& operation) { return !operation || operation->isDone(); });
}

}  // namespace wolf
