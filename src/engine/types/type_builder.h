/*
 * Turns C++ fields, methods and lambdas into the untyped records that a TypeInfo stores. Each
 * record pairs a Capture of the pointer or callable with plain functions, instantiated here, that
 * know its real type and cast it back. Values go through Accessor to AddValue, methods and
 * constructors through Signature to AddOverload, and messages get a deliverer from
 * MessageDeliverer. The Capture and its functions must be made from the same type, which is why
 * they are always built together.
 */
#pragma once

#include <array>

#include "engine/base/log.h"
#include "engine/types/convert.h"
#include "engine/types/type_info.h"

// The templates behind TypeBuilder, whose interface is in type_info.h. Include this from source files only.
namespace wolf {

class Routine;

// Picks one of several overloads by its parameters: Pick<float>(&Tween::Play).
template <class... Args>
struct Picker {
  // Args are fixed by Pick, so only an overload with exactly these parameters can match. A method
  // that has both a const and a non-const form with the same parameters stays ambiguous.
  template <class R, class C>
  constexpr auto operator()(R (C::*method)(Args...)) const {
    return method;
  }
  template <class R, class C>
  constexpr auto operator()(R (C::*method)(Args...) const) const {
    return method;
  }
  template <class R>
  constexpr auto operator()(R (*function)(Args...)) const {
    return function;
  }
};
template <class... Args>
inline constexpr Picker<Args...> Pick;

namespace detail {

// One constant per type, so records can point at it instead of holding a copy.
template <class T>
inline constexpr ValueKind kKindOf{&Convert<T>::Name, &Convert<T>::Is};

// The parameter and result types of one callable. Kinds are taken from decayed types, so `const
// std::string&` and `std::string` count as the same parameter.
template <class R, class... Args>
struct Signature {
  static constexpr std::array<const ValueKind*, sizeof...(Args)> kParameters{&kKindOf<std::decay_t<Args>>...};

  template <class F>
  static int Call(const Capture& callable, lua_State* L) {
    return CallWithStack<R, Args...>(L, callable.As<F>(), std::index_sequence_for<Args...>());
  }
  template <class F>
  static Overload Bind(F callable) {
    // Stays null for a callable that returns nothing.
    const ValueKind* result = nullptr;
    if constexpr (!std::is_void_v<R>) result = &kKindOf<std::decay_t<R>>;
    return {&Call<F>, Capture(callable), kParameters, result};
  }
};

// The signature of a callable; a member function gets a `T&` in front.
template <class T, class R, class... Args>
Signature<R, Args...> SignatureOf(R (*)(Args...));
// Uses T rather than C, the class that declares the method: for an inherited method the two
// differ, and `self` is to be checked as the type being described.
template <class T, class R, class C, class... Args>
Signature<R, T&, Args...> SignatureOf(R (C::*)(Args...));
template <class T, class R, class C, class... Args>
Signature<R, T&, Args...> SignatureOf(R (C::*)(Args...) const);
// The plus sign turns a lambda into a function pointer, which works only without captures. These
// functions have no bodies, as only their return types are used.
template <class T, class Lambda>
auto SignatureOf(Lambda lambda) -> decltype(SignatureOf<T>(+lambda));

// For an Object type the pointer must have been made from an Object*, not from a T*. The cast goes
// back through Object because the two addresses can differ when T has several bases.
template <class T>
T& Self(void* self) {
  if constexpr (IsObject<T>) {
    return *static_cast<T*>(static_cast<Object*>(self));
  } else {
    return *static_cast<T*>(self);
  }
}

// Reaches a value of T (void for a static one). A Setter equal to the Getter marks a field.
template <class T, class Getter, class Setter>
struct Accessor {
  // Returns a reference where the getter yields one, which lets Store assign to a field through
  // it. A static getter is either called or, when it is a pointer to a variable, dereferenced.
  static decltype(auto) Load(const Member& member, [[maybe_unused]] void* self) {
    const auto getter = member.getter.As<Getter>();
    if constexpr (!std::is_void_v<T>) {
      return std::invoke(getter, Self<T>(self));
    } else if constexpr (std::is_invocable_v<Getter>) {
      return getter();
    } else {
      return *getter;
    }
  }

  using Loaded = decltype(Load(std::declval<Member>(), nullptr));
  using Value = std::decay_t<Loaded>;
  static constexpr bool kIsField = std::is_same_v<Getter, Setter>;
  // A const field loads as a const reference, which cannot be assigned, so it becomes read-only
  // without a flag. A property is read-only when its setter is nullptr.
  static constexpr bool kIsWritable =
      kIsField ? std::is_assignable_v<Loaded, Value> : !std::is_null_pointer_v<Setter>;
  static constexpr bool kIsText = std::is_same_v<Value, std::string>;

  template <class V>
  static void Store(const Member& member, void* self, V&& value) {
    if constexpr (kIsField) {
      Load(member, self) = std::forward<V>(value);
    } else if constexpr (std::is_void_v<T>) {
      member.setter.As<Setter>()(std::forward<V>(value));
    } else {
      std::invoke(member.setter.As<Setter>(), Self<T>(self), std::forward<V>(value));
    }
  }

  static void Push(const Member& member, void* self, lua_State* L) {
    Convert<Value>::Push(L, Load(member, self));
  }
  static void Assign(const Member& member, void* self, lua_State* L, int index) {
    if constexpr (kIsText) {
      if ((member.flags & kNilClears) && script::IsNil(L, index)) return Store(member, self, Value());
    }
    Store(member, self, Convert<Value>::Get(L, index));
  }
  // Starts from the present value and stores the result as a whole, so a property's setter runs
  // once, after the reading is done. If reading throws, nothing is stored.
  static void Read(const Member& member, void* self, const Data& data, ReadContext& context) {
    Value value = Load(member, self);
    Convert<Value>::Read(value, data, context);
    Store(member, self, std::move(value));
  }
  static void Copy(const Member& member, void* to, void* from, const CloneMap& clones) {
    Value value = Load(member, from);
    // Works on the local value, before the store, so the target's setter sees only the remapped
    // one.
    Remap(value, clones);
    Store(member, to, std::move(value));
  }

  static void Add(TypeInfo& type, std::string_view name, Getter getter, Setter setter, unsigned flags) {
    const ValueKind* kind = &kKindOf<Value>;
    if (flags & kNilClears) {
      if constexpr (kIsText && kIsWritable) {
        kind = &kKindOf<std::optional<Value>>;  // What a script may set.
      } else {
        throw Error("{}.{} is no text that nil clears", type.name, name);
      }
    }
    Member member{.name = name,
                  .flags = flags,
                  .isStatic = std::is_void_v<T>,
                  .value = kind,
                  .getter = Capture(getter),
                  .setter = Capture(setter),
                  .push = &Push};
    if constexpr (kIsWritable) {
      // kReadOnly stops only `assign`; `read` and `copy` are still set below, so such a member can
      // be authored and cloned.
      if (!(flags & kReadOnly)) member.assign = &Assign;
      if constexpr (!std::is_void_v<T> && IsAuthorable<Value>) {
        member.read = &Read;
        member.copy = &Copy;
      }
    }
    type.AddValue(std::move(member));
  }
};

// `Object` here is a template parameter that takes the `T&` at the front of the signature, leaving
// in Args just the message's own argument.
template <class T, class F, class R, class Object, class... Args>
constexpr auto MessageDeliverer(Signature<R, Object, Args...>) {
  static_assert(sizeof...(Args) <= 1, "a message takes at most one argument");
  // The result is a plain function pointer and can capture nothing, so the method comes from
  // `message.callable`. The component must really be a T, as the cast does not check it.
  return +[](const Message& message, Component& component, [[maybe_unused]] const Data& argument) {
    T& self = static_cast<T&>(component);
    const auto call = [&] {
      return std::invoke(message.callable.As<F>(), self, ReadValue<std::decay_t<Args>>(argument)...);
    };
    // A method that returns a Routine only hands it over here; StartRoutine takes it on under the
    // message's name.
    if constexpr (std::is_same_v<R, Routine>) {
      self.StartRoutine(call(), message.name);
    } else {
      call();
    }
  };
}

}  // namespace detail

template <class T, class Base>
template <class Pointer>
auto TypeBuilder<T, Base>::Field(std::string_view name, Pointer field, unsigned flags) -> TypeBuilder& {
  using Owner = std::conditional_t<std::is_member_object_pointer_v<Pointer>, T, void>;
  // Passing the same pointer as getter and setter is what marks a field. A pointer to a member
  // belongs to T, while an ordinary pointer gives a void owner and so a static member.
  detail::Accessor<Owner, Pointer, Pointer>::Add(info, name, field, field, flags);
  return *this;
}

template <class T, class Base>
template <class Getter>
auto TypeBuilder<T, Base>::Property(std::string_view name, Getter getter) -> TypeBuilder& {
  return Property(name, getter, nullptr);
}

template <class T, class Base>
template <class Getter, class Setter>
auto TypeBuilder<T, Base>::Property(std::string_view name, Getter getter, Setter setter, unsigned flags)
    -> TypeBuilder& {
  detail::Accessor<T, Getter, Setter>::Add(info, name, getter, setter, flags);
  return *this;
}

template <class T, class Base>
template <class Getter, class Setter>
auto TypeBuilder<T, Base>::StaticProperty(std::string_view name, Getter getter, Setter setter)
    -> TypeBuilder& {
  detail::Accessor<void, Getter, Setter>::Add(info, name, getter, setter, kScript);
  return *this;
}

template <class T, class Base>
template <class F>
auto TypeBuilder<T, Base>::Method(std::string_view name, F method) -> TypeBuilder& {
  info.AddOverload(name, false, decltype(detail::SignatureOf<T>(method))::Bind(method));
  return *this;
}

template <class T, class Base>
template <class F>
auto TypeBuilder<T, Base>::Function(std::string_view name, F function) -> TypeBuilder& {
  info.AddOverload(name, true, decltype(detail::SignatureOf<T>(function))::Bind(function));
  return *this;
}

template <class T, class Base>
template <class... Args>
auto TypeBuilder<T, Base>::Constructor() -> TypeBuilder& {
  if constexpr (IsObject<T>) {
    // Make returns a Ref, which then owns the new object.
    return Constructor([](Args... args) { return Make<T>(std::forward<Args>(args)...); });
  } else {
    // Braces let a plain struct without constructors be filled member by member.
    return Constructor([](Args... args) { return T{std::forward<Args>(args)...}; });
  }
}

template <class T, class Base>
template <class F>
auto TypeBuilder<T, Base>::Constructor(F factory) -> TypeBuilder& {
  // A constructor is a static function under a reserved name, so several calls add overloads of
  // it.
  return Function(kConstructorName, factory);
}

template <class T, class Base>
template <class F>
auto TypeBuilder<T, Base>::Message(std::string_view name, F method) -> TypeBuilder& {
  using Signature = decltype(detail::SignatureOf<T>(method));
  info.messages.push_back({name, Capture(method), detail::MessageDeliverer<T, F>(Signature())});
  return *this;
}

}  // namespace wolf
