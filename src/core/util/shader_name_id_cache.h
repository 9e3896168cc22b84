#pragma once

#include <string>
#include <unordered_map>

#include "engine/scene/component.h"

namespace wolf {

// Shader property ids by name, asked of the engine once per name.
class ShaderNameIDCache : public Component {
 public:
  static void Describe(TypeBuilder<ShaderNameIDCache, Component>& type);

  static int GetID(const std::string& name);
  static const std::unordered_map<std::string, int>& map() { return Map(); }

 private:
  static std::unordered_map<std::string, int>& Map();
};

}  // namespace wolf
