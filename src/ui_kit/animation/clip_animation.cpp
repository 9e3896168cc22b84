/*
 * Registers the component for scripts and relays the end of a clip: FinishCallback is bound both
 * as a method and as a message, and passes the component itself to the stored callback.
 */
#include "ui_kit/animation/clip_animation.h"

#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<ClipAnimation> kTypes;

}  // namespace

void ClipAnimation::Describe(TypeBuilder<ClipAnimation, Component>& type) {
  type.Property(
          "finishedCallBack", [](ClipAnimation&) { return Callback(); },
          [](ClipAnimation& self, Callback callback) { self.finishedCallBack = std::move(callback); })
      .Method("FinishCallback", &ClipAnimation::FinishCallback)
      .Message("FinishCallback", &ClipAnimation::FinishCallback);
}

void ClipAnimation::FinishCallback() {
  if (finishedCallBack) finishedCallBack(this);
}

}  // namespace wolf
