/*
 * Keeps the table of layer names and translates between names and the bits of a mask. Find, Get
 * and NameOf read one shared table that Define fills. Masks store only bits, so names are looked
 * up when a mask is set or read, and a layer must be defined before a mask can name it.
 */
#include "engine/scene/layers.h"

#include <algorithm>

#include "engine/base/immortal.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<Layers> kTypes{TypeGroup::kEngine};
const RegisterTypes<LayerMask> kValueTypes{TypeGroup::kValue};

struct LayerNames {
  std::array<std::string, Layers::kCount> names{"Default", "UI"};
};

// Throws for an unknown name, through Get. The property setters assign only after this returns, so
// a failure leaves their mask unchanged.
std::uint32_t BitsOf(const std::vector<std::string>& names) {
  std::uint32_t bits = 0;
  for (const std::string& name : names) bits |= LayerMask::Only(Layers::Get(name)).bits;
  return bits;
}

std::vector<std::string> NamesOf(LayerMask mask) {
  std::vector<std::string> names;
  for (int layer = 0; layer < Layers::kCount; ++layer) {
    // A set bit whose layer has no name yields no entry.
    if (mask.Contains(layer) && !Layers::NameOf(layer).empty()) names.push_back(Layers::NameOf(layer));
  }
  return names;
}

}  // namespace

void Layers::Describe(TypeBuilder<Layers>& type) { type.Function("Find", &Find).Function("NameOf", &NameOf); }

int Layers::Find(std::string_view name) {
  const auto& names = Immortal<LayerNames>().names;
  const auto found = std::ranges::find(names, name);
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
  // If two layers share a name, the lower number wins.
  return name.empty() || found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

int Layers::Get(std::string_view name) {
  const int layer = Find(name);
  if (layer < 0) throw Error("there is no layer named '{}'", name);
  return layer;
}

std::string Layers::NameOf(int layer) {
  return layer >= 0 && layer < kCount ? Immortal<LayerNames>().names[layer] : "";
}

void Layers::Define(int layer, std::string name) {
  // The built-in layers up to kUi cannot be renamed; defining a later number again replaces its
  // name.
  if (layer <= kUi || layer >= kCount) throw Error("layer '{}' needs a number from 2 to 31", name);
  Immortal<LayerNames>().names[layer] = std::move(name);
}

void LayerMask::Describe(TypeBuilder<LayerMask>& type) {
  using Names = std::vector<std::string>;
  // "layers" and "except" write the same bits, so the last one set wins. Setting "except" inverts
  // the named bits and thus also takes in layers without a name.
  type.Constructor([](const Names& names) { return LayerMask{BitsOf(names)}; })
      .Property(
          "layers", &NamesOf, [](LayerMask& mask, const Names& names) { mask.bits = BitsOf(names); },
          kAuthored | kScript)
      .Property(
          "except", [](LayerMask mask) { return NamesOf({~mask.bits}); },
          [](LayerMask& mask, const Names& names) { mask.bits = ~BitsOf(names); }, kAuthored)
      .Field("bits", &LayerMask::bits, kAuthored | kScript);
}

}  // namespace wolf
