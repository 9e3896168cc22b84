#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <typeinfo>
#include <utility>

namespace wolf {

class Object;
class TypeInfo;
template <class T, class Base = void>
class TypeBuilder;
template <class E>
class EnumBuilder;

namespace detail {

// What Refs point at. It outlives its object for as long as any Ref does.
struct Handle {
  enum class Owner : std::uint8_t { kCaller, kRefs, kScene };

  Object* object;  // Null once destroyed.
  std::uint32_t refs = 0;
  Owner owner = Owner::kCaller;
  bool objectFreed = false;
};

void ReleaseLast(Handle* handle);
[[noreturn]] void ThrowEmptyRef(bool destroyed, const std::type_info& type);
// Gives a new object its type and its owner.
void Adopt(Object& object, const TypeInfo& type, Handle::Owner owner);

}  // namespace detail

// The base of whatever a Ref or a script can hold: scene objects, components, assets and plain records.
//
// Scene objects and components live until destroyed. Anything else comes from Make<T>() and lives until
// it is destroyed or its last Ref is gone. The memory of a destroyed object stays valid until the frame
// ends, so `this` and raw pointers are safe for the length of a call. Main thread only.
class Object {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();
  static void Describe(TypeBuilder<Object>& type);

  const TypeInfo& type() const;
  int instanceId() const { return instanceId_; }  // Never 0, never reused.
  bool isAlive() const { return handle_->object != nullptr; }
  virtual const std::string& name() const;
  virtual void SetName(std::string name);

  // Runs once the authored fields are loaded or copied. Throwing rejects the content.
  virtual void OnLoaded() {}

  static int liveCount();  // For leak checks.
  detail::Handle* handle() const { return handle_; }

 protected:
  // Ends the object now. Overrides finish by calling Retire.
  virtual void Dispose() { Retire(); }
  // Empties every Ref and queues the memory for the end of the frame.
  void Retire();

 private:
  friend void detail::Adopt(Object&, const TypeInfo&, detail::Handle::Owner);
  friend void DestroyImmediate(Object* object);

  detail::Handle* handle_;
  const TypeInfo* type_ = nullptr;
  int instanceId_;
};

// Holds an object beyond the current call. It reads as null once the object is destroyed, and
// dereferencing it then throws. It converts to a raw pointer for tests and comparisons.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : Ref(object ? object->handle() : nullptr, 0) {}
  Ref(const Ref& other) : Ref(other.handle_, 0) {}
  Ref(Ref&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  template <class U>
  requires(!std::same_as<U, T> && std::convertible_to<U*, T*>) Ref(const Ref<U>& other)
      : Ref(other.handle_, 0) {}
  ~Ref() {
    if (handle_ && --handle_->refs == 0) detail::ReleaseLast(handle_);
  }
  Ref& operator=(Ref other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }

  T* get() const { return handle_ ? static_cast<T*>(handle_->object) : nullptr; }
  operator T*() const { return get(); }
  T& operator*() const { return *operator->(); }
  T* operator->() const {
    if (!handle_ || !handle_->object) detail::ThrowEmptyRef(handle_ != nullptr, typeid(T));
    return static_cast<T*>(handle_->object);
  }
  // True when it was set and its object is gone.
  bool isDestroyed() const { return handle_ && !handle_->object; }

 private:
  template <class U>
  friend class Ref;

  Ref(detail::Handle* handle, int) : handle_(handle) {
    if (handle_) ++handle_->refs;
  }

  detail::Handle* handle_ = nullptr;
};

// Null and destroyed objects are ignored by both.
void Destroy(Object* object);  // At the end of the frame.
void DestroyImmediate(Object* object);
// The frame's last step: carries out Destroy and frees the memory of what was destroyed.
void FinishDestruction();

// A named object that content can hold: a texture, a clip, a table of settings.
class Asset : public Object {
 public:
  static void Describe(TypeBuilder<Asset, Object>& type);
  const std::string& name() const override { return name_; }
  void SetName(std::string name) override { name_ = std::move(name); }

 private:
  std::string name_;
};

}  // namespace wolf
