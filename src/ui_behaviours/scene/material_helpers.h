#pragma once

#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace wolf {

// Gives the first renderer at or below its object one of its materials.
class MaterialSwitcher : public Component {
 public:
  static void Describe(TypeBuilder<MaterialSwitcher, Component>& type);
  // The material set, or null for an index past the list (nothing changes). A negative index is an error.
  Ref<Material> SwitchMat(int index);
  Renderer* render();  // Found once, inactive objects included.

  std::vector<Ref<Material>> mats;
  int index = 0;
  Ref<Renderer> _render;
};

// Scrolls a texture of its renderer's own material copy, in offset units per second of game time.
class UVAnimation : public Component {
 public:
  static void Describe(TypeBuilder<UVAnimation, Component>& type);

  float uSpeed = 0;
  float vSpeed = 0;
  std::string property = "_MainTex";
  float startTime = 0;
  Ref<Renderer> rend;
  Ref<Material> mat;

 protected:
  void Wake() override;
  void Update() override;
};

// What a renderer had of its baked lightmap.
struct LightMapCollectData {
  static void Describe(TypeBuilder<LightMapCollectData>& type);
  LightMapCollectData() = default;
  LightMapCollectData(Ref<Renderer> render, Vector4 st, Ref<Texture> tex)
      : render(std::move(render)), st(st), tex(std::move(tex)) {}
  LightMapCollectData(const LightMapCollectData&) = default;
  LightMapCollectData(LightMapCollectData&&) noexcept = default;
  LightMapCollectData& operator=(const LightMapCollectData&) = default;
  LightMapCollectData& operator=(LightMapCollectData&&) noexcept = default;
  Ref<Renderer> render;
  Vector4 st{1, 1, 0, 0};  // Its lightmap's scale and offset.
  Ref<Texture> tex;
};

// Lights renderers made at run time, which lost their baked lightmap, with the one recorded in advance,
// tinted by NormalColor or, in the dark mode, DarkColor ("_MainColor").
class LightMapCollect : public Component {
 public:
  static void Describe(TypeBuilder<LightMapCollect, Component>& type);
  void Collect();  // Records every lightmapped renderer below, inactive ones included.
  void SetDarkMode(bool dark);

  std::vector<LightMapCollectData> data;
  Color NormalColor = kWhite;
  Color DarkColor{0.4f, 0.4f, 0.5f, 1};

 protected:
  void Start() override;

 private:
  std::vector<Ref<Renderer>> relit_;
};

}  // namespace wolf
