#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/types/object.h"

namespace wolf {

namespace gpu {
struct ShaderProgram;
struct ParsedShader;
}  // namespace gpu

// Where a material draws among others: lower queues first. Below kTransparent, front to back with depth
// writes; from it on, by sorting order and then back to front.
namespace RenderQueue {
inline constexpr int kBackground = 1000;
inline constexpr int kGeometry = 2000;
inline constexpr int kAlphaTest = 2450;
inline constexpr int kTransparent = 3000;
inline constexpr int kOverlay = 4000;
}  // namespace RenderQueue

// A GLSL ES 3.00 program with its state, loaded from a ".glsl" asset. Its name is its path below the
// resources' "shaders/" folder ("UI/TGUIGraphic"). The file is GLSL with a few directives of its own:
//
//   #pragma queue Transparent          Background, Geometry, AlphaTest, Transparent, Overlay or a number
//   #pragma lod 300                    not drawn when above the maximum level of detail
//   #pragma fallback Unlit/Color       what draws instead then
//   #pragma keywords _GRAY _GRAY2      the keywords that make variants; each enabled one is #defined
//   #pragma default _Color 1 1 1 1     a value for a property that no material sets (else 0; textures white)
//   #pragma blend SrcAlpha OneMinusSrcAlpha | off     and  zwrite on|off, ztest LEqual|Always|..., cull
//   back|front|off #pass Blur                         starts a pass (a file without one is a single pass)
//   #vertex  ...  #fragment  ...        the stages of the pass
//
// Text before the first #vertex of a pass is shared by both stages, as is text before the first #pass by
// every pass; `VARYING` is `out` in the vertex stage and `in` in the fragment stage. Each stage starts with
// the engine's prelude: attributes a_position, a_normal, a_color, a_uv0, a_uv1, a_uv2, the matrices
// wp_ObjectToWorld and wp_MatrixVP, the light and fog values, and helpers such as wp_Lighting and
// wp_ApplyFog, wp_GroundShadow (the preludes are at the top of shader.cpp). A program that does not compile
// is logged once with the shader's name and line, and draws magenta.
class Shader : public Asset {
 public:
  static void Describe(TypeBuilder<Shader, Asset>& type);
  Shader();
  ~Shader() override;
  void OnLoaded() override;

  // A loaded shader of that name, else the built-in resource "shaders/<name>"; null with a warning.
  static Ref<Shader> Find(std::string_view name);
  // One number per property name, for the fast setters of Material.
  static int PropertyToID(std::string_view name);
  static const std::string& PropertyName(int id);

  // Shaders whose `lod` exceeds this do not draw (their fallback does). Starts unlimited.
  static int globalMaximumLOD;
  // Keywords on for every material, such as "FOG_ON".
  static void EnableKeyword(std::string_view keyword);
  static void DisableKeyword(std::string_view keyword);
  static bool IsKeywordEnabled(std::string_view keyword);

  const std::string& name() const override { return name_; }
  void SetName(std::string name) override;
  std::string source;          // The GLSL file.
  int maximumLOD = INT32_MAX;  // Of this shader alone.

  int lod() const;
  int renderQueue() const;
  int passCount() const;
  const std::vector<std::string>& keywords() const;  // Those the file declares.
  // False once a variant failed to compile.
  bool isSupported() const { return isSupported_; }
  // The shader that draws in this one's place at the current level of detail: itself, a fallback, or null.
  Shader* Resolve();

  // For the renderer: the program of a pass with these keywords, compiled on first use; null when it
  // failed, which the caller draws in magenta.
  gpu::ShaderProgram* Program(int pass, std::uint64_t keywordMask);
  // The bit of a keyword among those declared; 0 when the shader does not know it.
  std::uint64_t KeywordBit(std::string_view keyword) const;

 private:
  const gpu::ParsedShader& Parsed() const;

  std::string name_;
  mutable std::unique_ptr<gpu::ParsedShader> parsed_;
  bool isSupported_ = true;
};

}  // namespace wolf
