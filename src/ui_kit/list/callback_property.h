#pragma once

#include <utility>

namespace wolf {

// The accessors of a callback field that scripts may only set: reading gives an empty callback.
//   type.Property("onRenderFunc", &SetOnly<&TList::onRenderFunc>::Get, &SetOnly<&TList::onRenderFunc>::Set)
template <auto Field>
struct SetOnly;
template <class Owner, class Value, Value Owner::*Field>
struct SetOnly<Field> {
  static Value Get(Owner& /*self*/) { return Value(); }
  static void Set(Owner& self, Value value) { self.*Field = std::move(value); }
};

}  // namespace wolf
