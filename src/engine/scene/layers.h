#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/types/object.h"

namespace wolf {

// The names of the 32 object layers. A content folder adds its own in project.lua.
class Layers {
 public:
  static void Describe(TypeBuilder<Layers>& type);

  static constexpr int kCount = 32;
  static constexpr int kDefault = 0;  // "Default"
  static constexpr int kUi = 1;       // "UI"

  static int Find(std::string_view name);  // -1 for an unknown name.
  static int Get(std::string_view name);   // Throws for an unknown name.
  static std::string NameOf(int layer);
  static void Define(int layer, std::string name);
};

// A set of layers. Content writes { layers = {"Default", "UI"} } or { except = {"UI"} }.
struct LayerMask {
  static void Describe(TypeBuilder<LayerMask>& type);

  static constexpr LayerMask Only(int layer) {
    return {layer >= 0 && layer < Layers::kCount ? 1u << layer : 0};
  }
  constexpr bool Contains(int layer) const { return bits & Only(layer).bits; }

  std::uint32_t bits = ~0u;
};

}  // namespace wolf
