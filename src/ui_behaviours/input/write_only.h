#pragma once

#include <string_view>
#include <utility>

namespace wolf {

// A callback field that scripts may set and read back as nil:
//   WriteOnlyField<&Door::onOpen>(type, "onOpen");
template <auto kField>
struct WriteOnly;
template <class T, class F, F T::*kField>
struct WriteOnly<kField> {
  static F Get(T& /*self*/) { return F(); }
  static void Set(T& self, F value) { self.*kField = std::move(value); }
};

template <auto kField, class Builder>
Builder& WriteOnlyField(Builder& type, std::string_view name) {
  return type.Property(name, &WriteOnly<kField>::Get, &WriteOnly<kField>::Set);
}

}  // namespace wolf
