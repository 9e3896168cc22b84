#pragma once

#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/types/object.h"

struct lua_State;

// The type table at run time. Classes fill it through TypeBuilder; loading, cloning, calls by name and
// the Lua binding read it.
namespace wolf {

class CloneMap;
class Component;
class Data;
class ReadContext;

enum MemberFlags : unsigned {
  kAuthored = 1,  // Set by content, copied by Instantiate.
  kScript = 2,
  kReadOnly = 4,   // Scripts may only read it.
  kNilClears = 8,  // A text that a script clears with nil as with "".
};

// Decides a class's bind list, and whether scripts find it in the table `Engine` (all but kSystem).
// kHidden classes are known to content and to calls by name, but to no script: they are in no bind list,
// and scripts see their objects as the nearest class that they do see.
enum class TypeGroup { kSystem, kEngine, kEngineUi, kValue, kHidden };

// How one C++ type appears to scripts.
struct ValueKind {
  std::string (*name)();
  bool (*matches)(lua_State*, int index);
};

// A function pointer, member pointer or captureless lambda, kept without its type.
class Capture {
 public:
  Capture() = default;
  template <class F>
  explicit Capture(F callable) {
    // NOLINTNEXTLINE(bugprone-sizeof-expression)
    static_assert(std::is_trivially_copyable_v<F> && sizeof(F) <= sizeof(bytes_),
                  "a bound lambda cannot capture");
    // NOLINTNEXTLINE(bugprone-sizeof-expression): F may well be a pointer; its size is what is kept.
    if constexpr (!std::is_empty_v<F>) std::memcpy(bytes_, &callable, sizeof(F));
  }
  template <class F>
  F As() const {
    F callable{};
    // NOLINTNEXTLINE(bugprone-sizeof-expression)
    if constexpr (!std::is_empty_v<F>) std::memcpy(&callable, bytes_, sizeof(F));
    return callable;
  }

 private:
  unsigned char bytes_[16] = {};
};

struct Overload {
  int (*call)(const Capture&, lua_State*);  // Returns the number of results.
  Capture callable;
  std::span<const ValueKind* const> parameters;  // A method's first one is its object.
  const ValueKind* result;                       // Null for none.
};

// A field or property (`value` is set) or a method. `self` is an Object*, or the address of a record.
struct Member {
  std::string_view name;
  const TypeInfo* owner = nullptr;
  unsigned flags = 0;
  bool isStatic = false;

  const ValueKind* value = nullptr;
  Capture getter, setter;
  void (*push)(const Member&, void* self, lua_State*) = nullptr;
  void (*assign)(const Member&, void* self, lua_State*, int index) = nullptr;
  void (*read)(const Member&, void* self, const Data&, ReadContext&) = nullptr;
  void (*copy)(const Member&, void* to, void* from, const CloneMap&) = nullptr;

  std::vector<Overload> overloads;
};

// A component method that can be called by name.
struct Message {
  std::string_view name;
  Capture callable;
  void (*deliver)(const Message&, Component&, const Data& argument);
};

class TypeInfo {
 public:
  enum class Kind { kObject, kRecord, kEnum };
  // The per-frame callbacks that a component class overrides.
  enum Callbacks : unsigned { kStart = 1, kUpdate = 2, kLateUpdate = 4, kFixedUpdate = 8 };

  TypeInfo(Kind kind, const std::type_info& cppType, const TypeInfo* base);
  TypeInfo(const TypeInfo&) = delete;

  bool IsA(const TypeInfo& other) const { return other.depth_ <= depth_ && lineage_[other.depth_] == &other; }
  const Member* FindMember(std::string_view member, bool isStatic) const;
  const Message* FindMessage(std::string_view message) const;
  // Adds a field or property, hiding an inherited one of the same name.
  void AddValue(Member member);
  // An overload added here is tried before inherited ones.
  void AddOverload(std::string_view method, bool isStatic, const Overload& overload);

  Kind kind;
  std::string name;
  const TypeInfo* base;
  TypeGroup group = TypeGroup::kSystem;
  bool isScriptVisible = false;
  std::vector<const Member*> members;   // Inherited ones first, then in order of declaration.
  std::vector<const Member*> authored;  // The same order.
  std::vector<Message> messages;

  // Objects.
  Object* (*construct)() = nullptr;  // Null without a default constructor.
  unsigned callbacks = 0;
  std::vector<const TypeInfo& (*)()> requirements;

  // Records.
  void (*destruct)(void*) = nullptr;  // Null when trivial.

  // Enumerations.
  std::vector<std::pair<std::string_view, int>> values;

 private:
  Member& Add(Member member);

  std::deque<Member> ownMembers_;
  std::vector<const TypeInfo*> lineage_;  // From the root class to this one.
  std::size_t depth_;
};

// The method name under which constructors are kept.
inline constexpr std::string_view kConstructorName = "__call";

// Without namespaces.
std::string ClassName(const std::type_info& type);

// Every type named in a RegisterTypes, sorted by name.
const std::vector<const TypeInfo*>& AllTypes();
const TypeInfo* FindType(std::string_view name);

namespace detail {

void RegisterType(TypeInfo& (*build)(), TypeGroup group);

template <class T, class Base>
std::pair<T*, Base*> DescribedBy(void (*)(TypeBuilder<T, Base>&));

template <class T>
concept HasDescribe = requires {
  DescribedBy(&T::Describe);
};

template <class T>
TypeInfo& BuildType();

// The light half of TypeBuilder and EnumBuilder, which is all that TypeOf needs.
struct BuilderBase {
  TypeInfo& info;
};

}  // namespace detail

template <class T>
const TypeInfo& TypeOf() {
  static const TypeInfo& type = detail::BuildType<T>();
  return type;
}

// Makes an asset or a plain object, owned by its Refs.
template <class T, class... Args>
Ref<T> Make(Args&&... args) {
  static_assert(!std::is_base_of_v<Component, T>, "use AddComponent");
  T* object = new T(std::forward<Args>(args)...);
  detail::Adopt(*object, TypeOf<T>(), detail::Handle::Owner::kRefs);
  return object;
}
// Throws for a class that cannot be made without arguments.
Ref<Object> Make(const TypeInfo& type);

// Null unless `object` is a T, which may be an interface.
template <class T>
T* Cast(Object* object) {
  if constexpr (std::is_base_of_v<Object, T>) {
    return object && object->type().IsA(TypeOf<T>()) ? static_cast<T*>(object) : nullptr;
  } else {
    return dynamic_cast<T*>(object);
  }
}

// Makes classes and enumerations known by name, to content and to the bind lists. One stands in the
// source file of each:  const RegisterTypes<Door, DoorState> kTypes;
template <class... Types>
struct RegisterTypes {
  explicit RegisterTypes(TypeGroup group = TypeGroup::kSystem) {
    (detail::RegisterType(&detail::BuildType<Types>, group), ...);
  }
};

namespace detail {

// A callback counts as overridden unless it is visibly Component's own.
template <class T>
constexpr unsigned OverriddenCallbacks() {
  if constexpr (std::is_base_of_v<Component, T>) {
    using Own = void (Component::*)();
    constexpr bool noStart = requires { requires std::same_as<decltype(&T::Start), Own>; };
    constexpr bool noUpdate = requires { requires std::same_as<decltype(&T::Update), Own>; };
    constexpr bool noLate = requires { requires std::same_as<decltype(&T::LateUpdate), Own>; };
    constexpr bool noFixed = requires { requires std::same_as<decltype(&T::FixedUpdate), Own>; };
    return !noStart * TypeInfo::kStart | !noUpdate * TypeInfo::kUpdate | !noLate * TypeInfo::kLateUpdate |
           !noFixed * TypeInfo::kFixedUpdate;
  }
  return 0;
}

template <class T>
TypeInfo* NewType(const TypeInfo* base) {
  using enum TypeInfo::Kind;
  auto* type = new TypeInfo(std::is_base_of_v<Object, T> ? kObject
                            : std::is_enum_v<T>          ? kEnum
                                                         : kRecord,
                            typeid(T), base);
  if constexpr (std::is_base_of_v<Object, T>) {
    if constexpr (requires { new T(); }) type->construct = []() -> Object* { return new T(); };
    type->callbacks = OverriddenCallbacks<T>();
  } else if constexpr (!std::is_trivially_destructible_v<T>) {
    type->destruct = [](void* record) { static_cast<T*>(record)->~T(); };
  }
  return type;
}

template <class T>
TypeInfo* DescribeType() {
  if constexpr (HasDescribe<T>) {
    using Described = std::remove_pointer_t<decltype(DescribedBy(&T::Describe).first)>;
    using Base = std::remove_pointer_t<decltype(DescribedBy(&T::Describe).second)>;
    if constexpr (!std::is_same_v<Described, T>) {  // T adds nothing to the description that it inherits.
      return NewType<T>(&TypeOf<Described>());
    } else {
      const TypeInfo* base = nullptr;
      if constexpr (!std::is_void_v<Base>) base = &TypeOf<Base>();
      TypeBuilder<T, Base> builder{{*NewType<T>(base)}};
      T::Describe(builder);
      return &builder.info;
    }
  } else {  // Enumerations and third-party types have a free Describe.
    std::conditional_t<std::is_enum_v<T>, EnumBuilder<T>, TypeBuilder<T>> builder{{*NewType<T>(nullptr)}};
    Describe(builder);
    return &builder.info;
  }
}

template <class T>
TypeInfo& BuildType() {
  static TypeInfo& type = *DescribeType<T>();
  return type;
}

}  // namespace detail

// Lists the names of an enumeration, in a function `void Describe(EnumBuilder<E>&)` declared beside it.
template <class E>
class EnumBuilder : public detail::BuilderBase {
 public:
  EnumBuilder& Value(std::string_view name, E value) {
    info.values.emplace_back(name, static_cast<int>(value));
    return *this;
  }
  // Gives scripts a table of the names.
  EnumBuilder& Script() {
    info.isScriptVisible = true;
    return *this;
  }
};

// Declares what content and scripts see of a class, in `static void Describe(TypeBuilder<T, Base>&)`.
// Names must be literals. Include "engine/types/type_builder.h" where Describe is defined.
template <class T, class Base>
class TypeBuilder : public detail::BuilderBase {
 public:
  // A data member, or a static one. `flags` are MemberFlags.
  template <class Pointer>
  TypeBuilder& Field(std::string_view name, Pointer field, unsigned flags);
  // Getter and setter are member functions, or lambdas whose first parameter is the object.
  template <class Getter>
  TypeBuilder& Property(std::string_view name, Getter getter);
  template <class Getter, class Setter>
  TypeBuilder& Property(std::string_view name, Getter getter, Setter setter, unsigned flags = kScript);
  template <class Getter, class Setter = std::nullptr_t>
  TypeBuilder& StaticProperty(std::string_view name, Getter getter, Setter setter = nullptr);

  // Script methods. Repeating a name adds an overload; the first that fits the arguments is called.
  // "__add", "__eq", "__tostring", "__len" and the like define operators.
  template <class F>
  TypeBuilder& Method(std::string_view name, F method);
  template <class F>
  TypeBuilder& Function(std::string_view name, F function);  // A static method.
  template <class... Args>
  TypeBuilder& Constructor();
  template <class F>
  TypeBuilder& Constructor(F factory);

  // A component method for Invoke, SendMessage and StartRoutine by name. It takes at most one argument
  // and may be a routine.
  template <class F>
  TypeBuilder& Message(std::string_view name, F method);

  // Adding this component to an object without a `Needed` adds one first.
  template <class Needed>
  TypeBuilder& Requires() {
    info.requirements.push_back(&TypeOf<Needed>);
    return *this;
  }
  // Shows scripts a class that has no script member of its own.
  TypeBuilder& Script() {
    info.isScriptVisible = true;
    return *this;
  }
  // For a type whose C++ name is not the one that content and scripts use.
  TypeBuilder& Name(std::string_view name) {
    info.name = name;
    return *this;
  }
};

}  // namespace wolf
