#pragma once

#include <vector>

#include "engine/image/texture.h"
#include "engine/scene/component.h"

namespace wolf {

// The sun: one directional light, shining along its object's +z. The first enabled one lights the scene.
class Light : public Component {
 public:
  static void Describe(TypeBuilder<Light, Component>& type);
  static Ref<Light> sun();

  Color color = kWhite;
  float intensity = 1;
  // Objects' shadows on the ground plane (RenderSettings::groundHeight): 0 none, 1 black.
  float shadowStrength = 0.5f;

  void OnEnable() override;
  void OnDisable() override;
};

enum class FogMode { kLinear, kExponential };
void Describe(EnumBuilder<FogMode>& type);

// What the whole scene is drawn with.
class RenderSettings {
 public:
  static void Describe(TypeBuilder<RenderSettings>& type);
  static inline Color ambientLight{0.4f, 0.4f, 0.45f, 1};
  static inline bool fog = false;
  static inline Color fogColor{0.5f, 0.5f, 0.5f, 1};
  static inline FogMode fogMode = FogMode::kLinear;
  static inline float fogStartDistance = 10;
  static inline float fogEndDistance = 100;
  static inline float fogDensity = 0.01f;
  // Renderers that cast shadows throw them, softened, onto this horizontal plane.
  static inline bool groundShadows = true;
  static inline float groundHeight = 0;
};

// One baked lightmap.
struct LightmapData {
  static void Describe(TypeBuilder<LightmapData>& type);
  Ref<Texture> lightmapColor;
};

// The table that renderers' lightmapIndex points into. A renderer with an index draws with the
// keyword "LIGHTMAP_ON", the texture "_Lightmap" and the vector "_LightmapST" (scale x, y, offset z, w
// for its second uv channel); a property block may set the two values itself.
class LightmapSettings {
 public:
  static void Describe(TypeBuilder<LightmapSettings>& type);
  static inline std::vector<LightmapData> lightmaps;
};

}  // namespace wolf
