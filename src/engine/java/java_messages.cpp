#include <mutex>
#include <vector>

#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/java/java.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene_object.h"

namespace wolf {
namespace {

struct PendingMessage {
  std::string object;
  std::string message;
  std::string text;
};

struct Mailbox {
  std::mutex mutex;
  std::vector<PendingMessage> pending;
};

const FrameSystem kDelivery{Phase::kInput, &JavaMessages::DeliverPending};

}  // namespace

void JavaMessages::Post(std::string object, std::string message, std::string text) {
  auto& mailbox = Immortal<Mailbox>();
  const std::lock_guard lock(mailbox.mutex);
  mailbox.pending.push_back({std::move(object), std::move(message), std::move(text)});
}

void JavaMessages::DeliverPending() {
  auto& mailbox = Immortal<Mailbox>();
  // Taken as a batch: a handler may post again, which waits for the next frame. An empty vector, unlike
  // an empty deque, allocates nothing, so a frame without messages costs no heap.
  std::vector<PendingMessage> batch;
  {
    const std::lock_guard lock(mailbox.mutex);
    batch.swap(mailbox.pending);
  }
  for (const PendingMessage& pending : batch) {
    Guarded([&] {
      const Ref<SceneObject> target = SceneObject::Find(pending.object);
      if (!target) {
        Log::Warning("Java sent {} to the object {}, which does not exist", pending.message, pending.object);
      } else if (!target->SendMessage(pending.message, Data(pending.text))) {
        Log::Warning("Java sent {} to {}, which has no such message", pending.message, pending.object);
      }
    });
  }
}

}  // namespace wolf
