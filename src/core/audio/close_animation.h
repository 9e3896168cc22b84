#pragma once

#include <functional>

namespace wolf {

// A panel's close animation, as seen from below the UI layers. The component that plays it calls the
// hook once each time it starts; a click sound sets it to sound its clip then.
class ICloseAnimation {
 public:
  virtual ~ICloseAnimation() = default;
  // Replaces whatever hook was set before; an empty function clears it.
  virtual void SetOnClosePlay(std::function<void()> onClosePlay) = 0;
};

}  // namespace wolf
