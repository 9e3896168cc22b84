/*
 * Shows a button's state through a colour, a sprite, a text colour or a text style.
 * ButtonStateLook turns pointer events and the button's interactable signal into calls of Apply,
 * and each look's Apply checks interactable() itself, so the pointer handlers need no check of
 * their own. The text looks add a warning state and differ from each other in Put and CurrentId,
 * which write and read the style id.
 */
#include "ui_behaviours/looks/button_looks.h"

#include "engine/scene/scene_object.h"
#include "engine/types/type_builder.h"
#include "ui_kit/controls/t_button.h"
#include "ui_kit/graphics/kit_images.h"
#include "ui_kit/text/text_styles.h"
#include "ui_kit/text/ttext.h"

namespace wolf {
namespace {

const RegisterTypes<ButtonColorSwitch, ButtonImageSwitch, ButtonTextColorSwitch, ButtonTextStyleSwitch>
    kTypes;

template <class T>
void DescribeStates(TypeBuilder<T, Component>& type) {
  type.Field("normal", &T::normal, kAuthored)
      .Field("down", &T::down, kAuthored)
      .Field("disable", &T::disable, kAuthored);
}

template <class T>
void DescribeText(TypeBuilder<T, Component>& type) {
  DescribeStates(type);
  type.Field("target", &T::target, kAuthored)
      .Field("warningTarget", &T::warningTarget, kAuthored)
      .Field("warning", &T::warning, kAuthored);
}

}  // namespace

template <class V>
void ButtonStateLook<V>::Wake() {
  btn = this->object().template GetComponent<TButton>();
  Apply(normal);
  if (btn) btn->interactableChanged.AddListener(this, [this](bool on) { Apply(on ? normal : disable); });
}

// A look without a TButton on its object counts as interactable, so it still shows normal and
// down.
template <class V>
bool ButtonStateLook<V>::interactable() const {
  return !btn || btn->interactable();
}

// Unless authored otherwise, the target is clear at rest and white while pressed or disabled.
ButtonColorSwitch::ButtonColorSwitch() { normal = kClear, down = disable = kWhite; }

void ButtonColorSwitch::Describe(TypeBuilder<ButtonColorSwitch, Component>& type) {
  DescribeStates(type);
  type.Field("target", &ButtonColorSwitch::target, kAuthored);
}

void ButtonColorSwitch::Apply(const Color& value) {
  if (target) target->SetColor(interactable() ? value : disable);
}

void ButtonImageSwitch::Describe(TypeBuilder<ButtonImageSwitch, Component>& type) {
  DescribeStates(type);
  type.Field("image", &ButtonImageSwitch::image, kAuthored);
}

void ButtonImageSwitch::Wake() {
  // Filled in before the base Wake, which applies a look at once: a button that starts out not
  // interactable already needs a disable sprite there.
  if (!down) down = normal;
  if (!disable) disable = normal;
  ButtonStateLook::Wake();
}

void ButtonImageSwitch::Apply(const Ref<Sprite>& value) {
  if (!image) return;
  if (interactable()) {
    // A missing sprite leaves the image as it is.
    if (value) image->SetSprite(value.get());
  } else if (disable) {
    image->SetSprite(disable.get());
  }
}

void ButtonTextLook::Wake() {
  // Read before the base Wake, whose Apply would already have changed the id if warningTarget and
  // target were the same text.
  if (warningTarget) warningTarget_oldid = CurrentId(*warningTarget);
  ButtonStateLook::Wake();
  if (btn) btn->warningChanged.AddListener(this, [this](bool on) { OnWarning(on); });
}

void ButtonTextLook::Apply(const int& value) {
  if (target) Put(interactable() ? value : disable, *target);
}

// The warning target gets its id directly through Put, so it warns even while the button is not
// interactable. Without one, the warning goes through Apply, where disable takes precedence.
void ButtonTextLook::OnWarning(bool on) {
  if (on) {
    if (warningTarget) {
      Put(warning, *warningTarget);
      Apply(normal);
    } else {
      Apply(warning);
    }
    return;
  }
  if (warningTarget) Put(warningTarget_oldid, *warningTarget);
  Apply(normal);
}

void ButtonTextColorSwitch::Describe(TypeBuilder<ButtonTextColorSwitch, Component>& type) {
  DescribeText(type);
}
void ButtonTextColorSwitch::Put(int id, TText& text) const { TTextStyleManager::SetColor(id, text); }
int ButtonTextColorSwitch::CurrentId(const TText& text) const { return text.colorStyleID; }

void ButtonTextStyleSwitch::Describe(TypeBuilder<ButtonTextStyleSwitch, Component>& type) {
  DescribeText(type);
}
void ButtonTextStyleSwitch::Put(int id, TText& text) const { TTextStyleManager::SetStyle(id, text); }
int ButtonTextStyleSwitch::CurrentId(const TText& text) const { return text.fontStyleID; }

}  // namespace wolf
