/*
 * Takes objects from construction to the freeing of their memory, with a Handle between each
 * object and its Refs. Retire nulls the handle's pointer, so the Refs read null at once, and
 * queues the memory that FinishDestruction deletes. The handle goes with whichever ends last, the
 * object's memory or the last Ref.
 */
#include "engine/types/object.h"

#include <atomic>
#include <mutex>
#include <unordered_set>
#include <vector>

#include "engine/base/immortal.h"
#include "engine/types/object_census.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<Object, Asset> kTypes{TypeGroup::kEngine};

std::atomic<int> lastInstanceId;
std::atomic<int> liveObjects;

// Kept only once a test asks for it. Objects may be made off the main thread, hence the lock.
struct Census {
  std::mutex mutex;
  std::unordered_set<Object*> objects;
};
std::atomic<bool> censusKept;

void Enter(Object* object) {
  if (!censusKept.load(std::memory_order_relaxed)) return;
  Census& census = Immortal<Census>();
  const std::scoped_lock lock(census.mutex);
  census.objects.insert(object);
}

void Leave(Object* object) {
  if (!censusKept.load(std::memory_order_relaxed)) return;
  Census& census = Immortal<Census>();
  const std::scoped_lock lock(census.mutex);
  census.objects.erase(object);
}

struct Destruction {
  std::vector<Ref<Object>> requested;
  std::vector<Object*> retired;
};

}  // namespace

void detail::ReleaseLast(Handle* handle) {
  if (handle->objectFreed) {
    delete handle;
  } else if (handle->owner == Handle::Owner::kRefs) {
    // After Retire the pointer is already null: this deletes nothing, and ~Object deletes the
    // handle later. Otherwise ~Object runs here, finds refs at 0 and deletes the handle, so
    // nothing may touch the handle afterwards.
    delete std::exchange(handle->object, nullptr);
  }
}

void detail::ThrowEmptyRef(bool destroyed, const std::type_info& type) {
  throw Error("the {} {}", ClassName(type), destroyed ? "has been destroyed" : "is absent");
}

void detail::Adopt(Object& object, const TypeInfo& type, Handle::Owner owner) {
  object.type_ = &type;
  object.handle_->owner = owner;
}

// The handle starts as kCaller, so a Ref to `this` made and dropped inside a constructor does not
// delete the object.
Object::Object() : handle_(new detail::Handle{this}), instanceId_(++lastInstanceId) {
  ++liveObjects;
  Enter(this);
}

Object::~Object() {
  --liveObjects;
  Leave(this);
  handle_->object = nullptr;
  handle_->objectFreed = true;
  if (handle_->refs == 0) delete handle_;
}

void Object::Describe(TypeBuilder<Object>& type) {
  type.Property("name", &Object::name, &Object::SetName).Property("instanceId", &Object::instanceId);
}

const TypeInfo& Object::type() const { return type_ ? *type_ : TypeOf<Object>(); }

const std::string& Object::name() const { return type().name; }

void Object::SetName(std::string) { throw Error("a {} cannot be renamed", type().name); }

int Object::liveCount() { return liveObjects; }

void KeepObjectCensus() {
  Immortal<Census>();  // Made before any object can enter it.
  censusKept = true;
}

void VisitObjectCensus(const std::function<void(Object&)>& visit) {
  if (!censusKept) return;
  Census& census = Immortal<Census>();
  std::vector<Object*> objects;
  {
    const std::scoped_lock lock(census.mutex);
    objects.assign(census.objects.begin(), census.objects.end());
  }
  for (Object* object : objects) {
    bool present = false;
    {
      // The pointer is looked up, not followed, until the object is known to be there. The lock is
      // released before the visit because making or freeing an object takes it too.
      const std::scoped_lock lock(census.mutex);
      present = census.objects.contains(object);
    }
    if (present) visit(*object);
  }
}

void Object::Retire() {
  // A second call finds null and stops, so the memory is queued only once.
  if (!std::exchange(handle_->object, nullptr)) return;
  if (handle_->owner != detail::Handle::Owner::kCaller) Immortal<Destruction>().retired.push_back(this);
}

void Destroy(Object* object) {
  // The queued Ref reads null if the object is destroyed before its turn, so a repeated request
  // does nothing.
  if (object) Immortal<Destruction>().requested.emplace_back(object);
}

void DestroyImmediate(Object* object) {
  if (object && object->isAlive()) object->Dispose();
}

void FinishDestruction() {
  auto& [requested, retired] = Immortal<Destruction>();
  while (!requested.empty() || !retired.empty()) {
    // Both lists may grow while they are walked.
    for (std::size_t i = 0; i < requested.size(); ++i) Guarded([&] { DestroyImmediate(requested[i]); });
    // Moves the list out before its Refs are released, so a request made meanwhile lands in the
    // new list and is met on the next pass.
    std::exchange(requested, {}).clear();
    for (std::size_t i = 0; i < retired.size(); ++i) delete retired[i];
    retired.clear();
  }
}

void Asset::Describe(TypeBuilder<Asset, Object>& type) { type.Script(); }

}  // namespace wolf
