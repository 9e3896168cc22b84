#pragma once

#include <functional>
#include <memory>

#include "ui_kit/graphics/effect_utils.h"

namespace wolf {

class Component;
class Transform;
class TPixelMask;

// A drawable whose look can be grayed: -1 none (the default material when nothing else is needed), 0 none
// but on a material of its own, 1 the "_GRAY" variant, 2 the "_GRAY2" variant.
class IGrayable {
 public:
  virtual ~IGrayable() = default;
  virtual void ChangeGray(int gray) = 0;
};

// The needs of one kit drawable, and its registration with the shared materials. The owner forwards its
// lifecycle (Wake, OnEnable, OnDisable, OnParentChanged, OnDestroy) and is told through `UpdateMatEvent`
// whenever the material that it draws with changes, also when it goes back to the default one. Every
// change of a need releases the registration, stores the need and registers again.
class TGUIController {
 public:
  explicit TGUIController(Component& owner);
  TGUIController(const TGUIController&) = delete;
  TGUIController& operator=(const TGUIController&) = delete;

  // The registration; null draws with the default material. A material destroyed elsewhere reads as null.
  Material* material() const { return specialMaterial ? specialMaterial->mat.get() : nullptr; }

  void AddMaterial();
  void RemoveMaterail();
  void ChangeGray(int g);
  void SetSDF(bool value);
  void ChangeSelfMask(Texture* texture);  // Takes effect at the next rebuild.
  void ChangeAlphaTex(Texture* value, Texture* oldValue);
  void SetMainTex(Texture* texture);  // Takes effect at the next rebuild.
  void UpdateParent();                // Searches the clip mask from the parent upward.

  void OnWake(Texture* alphaTexture);
  void OnEnable();
  void OnDisable() {}  // While running, the registration and the mask stay.
  void OnParentChanged();
  void OnDestroy() { RemoveMaterail(); }

  std::shared_ptr<GUIMaterialData> specialMaterial;
  Ref<TPixelMask> mask;
  Ref<Texture> _mainTex;
  std::function<void()> UpdateMatEvent;
  bool isNeedCheckOnEnable = true;
  Component& obj;
  Ref<Texture> alphaTex;
  Ref<Texture> selfMaskTex;
  int gray = -1;
  bool isSDF = false;

 private:
  bool released_ = false;
  Ref<Transform> searchedFrom_;  // A registration was released since the last AddMaterial.

  template <class Change>
  void Rebuild(Change change) {
    RemoveMaterail();
    change();
    AddMaterial();
  }
};

// A toolkit drawable whose controller follows its lifecycle: enabling, disabling, destruction and a new
// parent reach the controller after the toolkit has seen them, and every change of the shared material
// marks the drawable's material dirty. Wake stays with each drawable, which knows its own needs.
template <class Drawable>
class KitDrawable : public Drawable {
 public:
  KitDrawable() : ctrl(*this) {
    ctrl.UpdateMatEvent = [this] { this->SetMaterialDirty(); };
  }

  void OnEnable() override {
    Drawable::OnEnable();
    ctrl.OnEnable();
  }
  void OnDisable() override {
    Drawable::OnDisable();
    ctrl.OnDisable();
  }
  void OnDestroy() override {
    Drawable::OnDestroy();
    ctrl.OnDestroy();
  }
  void OnParentChanged() override {
    Drawable::OnParentChanged();
    ctrl.OnParentChanged();
  }

  TGUIController ctrl;
};

}  // namespace wolf
