#include "platform/media/media_player_lua_interface.h"

#include "engine/base/error.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<MediaPlayerLuaInterface> kTypes;

}  // namespace

void MediaPlayerLuaInterface::Describe(TypeBuilder<MediaPlayerLuaInterface, Component>& type) {
  type.Field("ctrl", &MediaPlayerLuaInterface::ctrl, kAuthored | kScript)
      .Method("Play", [](MediaPlayerLuaInterface& self, std::optional<std::function<void()>> finish) {
        self.Play(finish.value_or(nullptr));
      });
}

void MediaPlayerLuaInterface::Play(std::function<void()> finish) {
  if (!ctrl) throw Error("MediaPlayerLuaInterface.Play needs a video player in ctrl");
  ctrl->onEnd = [finish = std::move(finish)] {
    if (finish) finish();
  };
  if (ctrl->state() != VideoState::kNotReady) {
    ctrl->Play();
  } else {
    ctrl->onReady = [player = ctrl] {
      if (player) player->Play();
    };
  }
}

}  // namespace wolf
