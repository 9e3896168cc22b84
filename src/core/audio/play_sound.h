#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/component.h"
#include "engine/ui/event_system.h"

namespace wolf {

class Button;

// Sounds a clip of the AudioManager on click, press, enable or disable, or when the close animation
// of its panel starts, and hands clicks and presses on to the handlers above its object.
class PlaySound : public Component, public PointerClickHandler, public PointerDownHandler {
 public:
  enum class Trigger { OnClick = 0, OnEnable = 1, OnDisable = 2, OnDown = 3 };
  static void Describe(TypeBuilder<PlaySound, Component>& type);

  void Play();  // Whatever `trigger` says.
  void OnPointerClick(PointerEventData& data) override;
  void OnPointerDown(PointerEventData& data) override;

  std::string audioClipFilter;  // Authoring aids; nothing reads them.
  std::string audioClipDisabledFilter;
  std::string audioClip = "sd_btn_common_small";
  std::string audioClipDisabled;  // For a click on a button that is not interactable.
  Trigger trigger = Trigger::OnClick;
  float volume = 1;
  bool stopPrev = false;  // Plays on `channel` instead of as a one-shot.
  std::int32_t channel = 1;
  Ref<Button> btn;
  bool shouldDispatch = true;  // False when another click handler shares the object.

 protected:
  void Wake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void PlayClip(const std::string& clip) const;
  bool hasCloseAnim_ = false;
};
void Describe(EnumBuilder<PlaySound::Trigger>& type);

}  // namespace wolf
