#pragma once

#include "engine/image/texture.h"
#include "engine/ui/event_system.h"

namespace wolf {

class Graphic;
class Sprite;
class TButton;
class TText;
class TXImage;

// One look per button state, beside a TButton: `normal`, `down` while pressed, `disable` while the
// button is not interactable (which also wins over the other two). Press shows `down`; release, exit
// and enabling show `normal`; the button's interactableChanged switches between normal and disable.
template <class V>
class ButtonStateLook : public Component,
                        public PointerDownHandler,
                        public PointerUpHandler,
                        public PointerExitHandler {
 public:
  void OnPointerDown(PointerEventData&) override { Apply(down); }
  void OnPointerUp(PointerEventData&) override { Apply(normal); }
  void OnPointerExit(PointerEventData&) override { Apply(normal); }

  V normal{};
  V down{};
  V disable{};
  Ref<TButton> btn;

 protected:
  void Wake() override;
  void OnEnable() override { Apply(normal); }
  bool interactable() const;
  virtual void Apply(const V& value) = 0;
};

class ButtonColorSwitch : public ButtonStateLook<Color> {
 public:
  static void Describe(TypeBuilder<ButtonColorSwitch, Component>& type);
  ButtonColorSwitch();
  Ref<Graphic> target;

 protected:
  void Apply(const Color& value) override;
};

// `down` and `disable` show `normal` when they are not authored.
class ButtonImageSwitch : public ButtonStateLook<Ref<Sprite>> {
 public:
  static void Describe(TypeBuilder<ButtonImageSwitch, Component>& type);
  Ref<TXImage> image;

 protected:
  void Wake() override;
  void Apply(const Ref<Sprite>& value) override;
};

// The two text looks take style ids of TTextStyleManager. While the button warns, `warning` goes to the
// warning target (whose own id comes back afterwards), or, without one, to the text itself.
class ButtonTextLook : public ButtonStateLook<int> {
 public:
  Ref<TText> target;
  Ref<TText> warningTarget;
  int warning = 0;
  int warningTarget_oldid = 0;

 protected:
  void Wake() override;
  void Apply(const int& value) override;
  virtual void Put(int id, TText& text) const = 0;  // The manager's step for this look.
  virtual int CurrentId(const TText& text) const = 0;
  void OnWarning(bool on);
};

class ButtonTextColorSwitch : public ButtonTextLook {
 public:
  static void Describe(TypeBuilder<ButtonTextColorSwitch, Component>& type);

 protected:
  void Put(int id, TText& text) const override;
  int CurrentId(const TText& text) const override;
};

class ButtonTextStyleSwitch : public ButtonTextLook {
 public:
  static void Describe(TypeBuilder<ButtonTextStyleSwitch, Component>& type);

 protected:
  void Put(int id, TText& text) const override;
  int CurrentId(const TText& text) const override;
};

}  // namespace wolf
