#include "core/audio/play_sound.h"

#include "core/audio/audio_manager.h"
#include "core/audio/close_animation.h"
#include "engine/types/type_builder.h"
#include "engine/ui/selectable.h"

namespace wolf {
namespace {

const RegisterTypes<PlaySound, PlaySound::Trigger> kTypes;

}  // namespace

void Describe(EnumBuilder<PlaySound::Trigger>& type) {
  using enum PlaySound::Trigger;
  type.Value("OnClick", OnClick)
      .Value("OnEnable", OnEnable)
      .Value("OnDisable", OnDisable)
      .Value("OnDown", OnDown);
}

void PlaySound::Describe(TypeBuilder<PlaySound, Component>& type) {
  type.Field("audioClipFilter", &PlaySound::audioClipFilter, kAuthored | kScript)
      .Field("audioClip", &PlaySound::audioClip, kAuthored | kScript)
      .Field("audioClipDisabledFilter", &PlaySound::audioClipDisabledFilter, kAuthored | kScript)
      .Field("audioClipDisabled", &PlaySound::audioClipDisabled, kAuthored | kScript)
      .Field("trigger", &PlaySound::trigger, kAuthored | kScript)
      .Field("volume", &PlaySound::volume, kAuthored | kScript)
      .Field("stopPrev", &PlaySound::stopPrev, kAuthored | kScript)
      .Field("channel", &PlaySound::channel, kAuthored | kScript)
      .Method("Play", &PlaySound::Play)
      .Method("OnPointerClick", &PlaySound::OnPointerClick)
      .Method("OnPointerDown", &PlaySound::OnPointerDown);
}

void PlaySound::Wake() {
  btn = object().GetComponent<Button>();
  int clickHandlers = 0;
  for (Component* component : object().components())
    clickHandlers += dynamic_cast<PointerClickHandler*>(component) != nullptr;
  if (clickHandlers > 1) shouldDispatch = false;
  ICloseAnimation* closeAnim = object().GetComponentInChildren<ICloseAnimation>(Search::kIncludeInactive);
  hasCloseAnim_ = closeAnim != nullptr;
  if (closeAnim) {
    const Ref<PlaySound> self = this;
    closeAnim->SetOnClosePlay([self] {
      if (self && self->trigger == Trigger::OnDisable && AudioManager::instance)
        self->PlayClip(self->audioClip);
    });
  }
}

void PlaySound::OnEnable() {
  if (trigger == Trigger::OnEnable && AudioManager::instance) PlayClip(audioClip);
}

void PlaySound::OnDisable() {
  if (trigger == Trigger::OnDisable && AudioManager::instance && !hasCloseAnim_) PlayClip(audioClip);
}

void PlaySound::OnPointerClick(PointerEventData& data) {
  if (trigger == Trigger::OnClick && AudioManager::instance) {
    const bool disabled = btn && !audioClipDisabled.empty() && !btn->interactable();
    PlayClip(disabled ? audioClipDisabled : audioClip);
  }
  Transform* parent = transform().parent();
  if (parent && shouldDispatch)
    ExecuteEvents::ExecuteHierarchy<PointerClickHandler>(&parent->object(), data,
                                                         &PointerClickHandler::OnPointerClick);
}

void PlaySound::OnPointerDown(PointerEventData& data) {
  if (trigger == Trigger::OnDown && AudioManager::instance) PlayClip(audioClip);
  Transform* parent = transform().parent();
  if (parent && shouldDispatch)
    ExecuteEvents::ExecuteHierarchy<PointerDownHandler>(&parent->object(), data,
                                                        &PointerDownHandler::OnPointerDown);
}

void PlaySound::Play() {
  if (AudioManager::instance) PlayClip(audioClip);
}

void PlaySound::PlayClip(const std::string& clip) const {
  if (stopPrev) {
    AudioManager::instance->PlayEffectStopPrev(clip, volume, channel, 1);
  } else {
    AudioManager::instance->PlayEffect(clip, volume);
  }
}

}  // namespace wolf
