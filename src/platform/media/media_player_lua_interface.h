#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "engine/video/video_player.h"

namespace wolf {

// What scripts need of a video player: play it, and hear when the film is over.
class MediaPlayerLuaInterface : public Component {
 public:
  static void Describe(TypeBuilder<MediaPlayerLuaInterface, Component>& type);

  // Makes the player's end call `finish` (nothing when it is left out), in place of any earlier end
  // handler; then plays at once when the player is ready, or else as soon as it is, in place of any
  // earlier ready handler. Throws when there is no player.
  void Play(std::function<void()> finish);

  Ref<VideoPlayer> ctrl;
};

}  // namespace wolf
