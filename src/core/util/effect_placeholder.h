#pragma once

#include <string>

namespace wolf {

// A component above core that spawns an effect on a render layer of its own. LuaHelper::SetLayer finds
// these by type and gives every one without a layer the new layer, marked as forced.
class IEffectPlaceholder {
 public:
  virtual ~IEffectPlaceholder() = default;
  virtual const std::string& layerName() const = 0;
  // Sets the layer name and marks it as forced.
  virtual void ForceLayer(const std::string& name) = 0;
};

}  // namespace wolf
