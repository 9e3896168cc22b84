/*
 * Changes what renderers draw with: a material picked from a list, a texture offset that moves
 * with game time, and recorded lightmaps bound again to renderers without a lightmap index. For
 * the lightmaps, Collect fills the data, Start binds it and lists the renderers it handled, and
 * SetDarkMode recolours just those, so it does nothing before Start.
 */
#include "ui_behaviours/scene/material_helpers.h"

#include "engine/base/error.h"
#include "engine/render/lighting.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {
const RegisterTypes<MaterialSwitcher, UVAnimation, LightMapCollectData, LightMapCollect> kTypes;
}

void MaterialSwitcher::Describe(TypeBuilder<MaterialSwitcher, Component>& type) {
  type.Field("mats", &MaterialSwitcher::mats, kAuthored | kScript)
      .Field("index", &MaterialSwitcher::index, kAuthored | kScript)
      .Property("render", &MaterialSwitcher::render)
      .Method("SwitchMat", &MaterialSwitcher::SwitchMat);
}

Renderer* MaterialSwitcher::render() {
  // Repeated on each call until a renderer is found, then cached.
  if (!_render) _render = object().GetComponentInChildren<Renderer>(Search::kIncludeInactive);
  return _render.get();
}

Ref<Material> MaterialSwitcher::SwitchMat(int to) {
  // Has to precede the cast below, which would turn -1 into a huge index and treat it as merely
  // past the end. Past the end is no error: it returns null and leaves the index and the renderer
  // as they were.
  if (to < 0) throw Error("MaterialSwitcher.SwitchMat: no material at {}", to);
  if (static_cast<std::size_t>(to) >= mats.size()) return nullptr;
  index = to;
  // Without a renderer the index still moves and the material is still returned.
  if (Renderer* renderer = render()) renderer->SetSharedMaterial(mats[to].get());
  return mats[to];
}

void UVAnimation::Describe(TypeBuilder<UVAnimation, Component>& type) {
  type.Field("uSpeed", &UVAnimation::uSpeed, kAuthored | kScript)
      .Field("vSpeed", &UVAnimation::vSpeed, kAuthored | kScript)
      .Field("property", &UVAnimation::property, kAuthored | kScript);
}

void UVAnimation::Wake() {
  startTime = static_cast<float>(Time::time());
  rend = object().GetComponent<Renderer>();
  // Stays null without a renderer or a material, and Update then does nothing.
  if (rend && rend->sharedMaterial()) mat = rend->material();
}

void UVAnimation::Update() {
  if (!mat) return;
  // Taken from the total time since waking, not added up per frame, so the speed does not depend
  // on the frame rate: uSpeed 0.5 after 4 seconds gives an offset of 2.
  const float elapsed = static_cast<float>(Time::time()) - startTime;
  mat->SetTextureOffset(property, {elapsed * uSpeed, elapsed * vSpeed});
}

void LightMapCollectData::Describe(TypeBuilder<LightMapCollectData>& type) {
  type.Field("render", &LightMapCollectData::render, kAuthored)
      .Field("st", &LightMapCollectData::st, kAuthored)
      .Field("tex", &LightMapCollectData::tex, kAuthored);
}

void LightMapCollect::Describe(TypeBuilder<LightMapCollect, Component>& type) {
  type.Field("data", &LightMapCollect::data, kAuthored)
      .Field("NormalColor", &LightMapCollect::NormalColor, kAuthored)
      .Field("DarkColor", &LightMapCollect::DarkColor, kAuthored)
      .Method("SetDarkMode", &LightMapCollect::SetDarkMode);
}

void LightMapCollect::Collect() {
  data.clear();
  const auto& lightmaps = LightmapSettings::lightmaps;
  for (const Ref<Renderer>& renderer : object().GetComponentsInChildren<Renderer>(Search::kIncludeInactive)) {
    const int at = renderer->lightmapIndex;
    // A renderer whose index is negative or past the list has no lightmap to record.
    if (at < 0 || static_cast<std::size_t>(at) >= lightmaps.size()) continue;
    data.push_back({renderer, renderer->lightmapScaleOffset, lightmaps[at].lightmapColor});
  }
}

void LightMapCollect::Start() {
  relit_.clear();
  for (const LightMapCollectData& record : data) {
    if (!record.render || record.render->lightmapIndex >= 0) continue;  // Still baked: left alone.
    const auto block = Make<MaterialPropertyBlock>();
    block->SetTexture("_Lightmap", record.tex.get());
    block->SetVector("_LightmapST", record.st);
    block->SetColor("_MainColor", NormalColor);
    record.render->SetPropertyBlock(block.get());
    // The keyword goes on the shared materials, so other renderers that use them get it too, while
    // the texture, its scale and offset and the colour stay with this renderer in its block.
    for (const Ref<Material>& material : record.render->sharedMaterials()) {
      if (material) material->EnableKeyword("LIGHTMAP_ON");
    }
    relit_.push_back(record.render);
  }
}

void LightMapCollect::SetDarkMode(bool dark) {
  const auto block = Make<MaterialPropertyBlock>();
  for (const Ref<Renderer>& renderer : relit_) {
    // A renderer may have been destroyed since Start listed it.
    if (!renderer) continue;
    block->Clear();
    // Read back first, because setting a block replaces the whole of the old one: with the colour
    // alone, the lightmap bound in Start would be lost.
    renderer->GetPropertyBlock(*block);
    block->SetColor("_MainColor", dark ? DarkColor : NormalColor);
    renderer->SetPropertyBlock(block.get());
  }
}

}  // namespace wolf
