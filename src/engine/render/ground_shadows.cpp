#include <cmath>
#include <functional>

#include "engine/base/immortal.h"
#include "engine/render/camera.h"
#include "engine/render/draw.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"

namespace wolf::draw {

namespace {

// A square of the ground this many units wide around what the camera sees, in a texture this many
// pixels wide.
constexpr float kShadowReach = 60;
constexpr int kShadowResolution = 256;

struct Shadows {
  std::unique_ptr<gpu::Target> target, work;
  Matrix4 matrix{1};
  float strength = 0;
  std::uint64_t fingerprint = 0;
  std::vector<std::pair<const Mesh*, Matrix4>> casters;  // Kept, so that a frame allocates nothing.
};

Shadows& S() { return Immortal<Shadows>(); }

Shader* ShadowShader() {
  static Ref<Shader> shader;
  return BuiltInShader(shader, "ground shadow",
                       "#vertex\nvoid main() { gl_Position = wp_ObjectToClip(a_position); }\n"
                       "#fragment\nvoid main() { wp_FragColor = vec4(0.0, 0.0, 0.0, 1.0); }\n");
}

Shader* ShadowBlurShader() {
  static Ref<Shader> shader;
  return BuiltInShader(
      shader, "ground shadow blur",
      "uniform sampler2D _MainTex;\nuniform vec4 _offsets;\nVARYING vec2 uv;\n"
      "#vertex\nvoid main() { uv = a_uv0; gl_Position = vec4(a_position.xy, 0.0, 1.0); }\n"
      "#fragment\nvoid main() {\n  vec2 d = _offsets.xy;\n"
      "  float a = texture(_MainTex, uv).a * 0.4 + (texture(_MainTex, uv + d).a + texture(_MainTex, uv - "
      "d).a) * 0.2\n"
      "      + (texture(_MainTex, uv + d * 2.0).a + texture(_MainTex, uv - d * 2.0).a) * 0.1;\n"
      "  wp_FragColor = vec4(0.0, 0.0, 0.0, a);\n}\n");
}

// Softens the edges of the ground shadows, across and then along, through a second texture.
void BlurShadows(gpu::Target& shadow, gpu::Target& work) {
  work.Ensure(shadow.width, shadow.height, 0);
  BeginView({.width = shadow.width, .height = shadow.height, .withLightAndFog = false});
  PropertySheet values;
  const int mainTex = Shader::PropertyToID("_MainTex"), offsets = Shader::PropertyToID("_offsets");
  const float texel = 1.0f / static_cast<float>(shadow.width);
  const std::pair<gpu::Target*, gpu::Target*> steps[] = {{&shadow, &work}, {&work, &shadow}};
  for (int i = 0; i < 2; ++i) {
    gpu::BindTarget(steps[i].second, 0, 0);
    values.SetVector(offsets, i == 0 ? Vector4(texel, 0, 0, 0) : Vector4(0, texel, 0, 0));
    values.SetTexture(mainTex, nullptr);
    if (!Prepare({.override = &values}, ShadowBlurShader(), 0)) return;
    // These targets are no Textures, so their colour is bound over the white that Prepare chose.
    for (const auto& uniform : currentProgram()->uniforms) {
      if (uniform.property != mainTex) continue;
      glActiveTexture(GL_TEXTURE0 + uniform.unit);
      glBindTexture(GL_TEXTURE_2D, steps[i].first->color);
    }
    DrawMesh(Quad(), 0);
  }
}

}  // namespace

const Matrix4& groundShadowMatrix() { return S().matrix; }
float groundShadowStrength() { return S().strength; }
GLuint groundShadowTexture() { return S().target ? S().target->color : 0; }

// Draws the shadows of the renderers that cast them, flattened onto the ground along the light, into a
// small texture that receiving shaders read through wp_GroundShadow.
void RenderGroundShadows(Camera& camera) {
  Shadows& shadows = S();
  shadows.strength = 0;
  const Light* sun = Light::sun();
  if (!sun || !RenderSettings::groundShadows || sun->shadowStrength <= 0) return;
  Vector3 direction = sun->transform().forward();
  if (direction.y > -0.05f) return;  // A light along or below the horizon throws no shadow on the ground.
  const float ground = RenderSettings::groundHeight;
  // The square follows where the camera looks at the ground, clamped to its reach.
  const Vector3 eye = camera.transform().position();
  const Vector3 ahead = camera.transform().forward();
  float along = ahead.y < -1e-3f ? (ground - eye.y) / ahead.y : kShadowReach * 0.5f;
  along = Clamp(along, 0.0f, kShadowReach * 0.5f);
  Vector3 centre = eye + ahead * along;
  centre.y = ground;
  const float half = kShadowReach * 0.5f;
  // Texel-sized steps keep the shadows from crawling as the camera moves.
  const float texel = kShadowReach / kShadowResolution;
  centre.x = std::round(centre.x / texel) * texel;
  centre.z = std::round(centre.z / texel) * texel;

  // Flattening along the light: p - d * (p.y - ground) / d.y.
  Matrix4 flatten(1);
  flatten[1] = Vector4(-direction.x / direction.y, 0, -direction.z / direction.y, 0);
  flatten[3] = Vector4(direction.x / direction.y * ground, ground, direction.z / direction.y * ground, 1);
  // Ground x, z to clip x, y.
  Matrix4 toClip(0);
  toClip[0][0] = 1 / half;
  toClip[2][1] = 1 / half;
  toClip[3] = Vector4(-centre.x / half, -centre.z / half, 0, 1);
  const Matrix4 viewProjection = toClip * flatten;
  Matrix4 toUv(1);
  toUv[0][0] = toUv[1][1] = 0.5f;
  toUv[3] = Vector4(0.5f, 0.5f, 0, 1);
  const Bounds area{centre, {half, 1e6f, half}};

  auto& casters = shadows.casters;
  casters.clear();
  const auto reaches = [&](Bounds bounds) {
    const float lift = std::max(bounds.max().y - ground, 0.0f);
    bounds.extents += Vector3(std::abs(direction.x), 0, std::abs(direction.z)) * (lift / -direction.y);
    return area.Intersects(bounds);
  };
  for (Renderer* renderer : Renderer::all()) {
    if (!renderer->castShadows || renderer->isPartOfStaticBatch()) continue;
    if (!camera.cullingMask.Contains(renderer->object().layer())) continue;
    const Material* material = renderer->sharedMaterial();
    if (material && material->renderQueue() >= RenderQueue::kTransparent - 500) continue;
    if (!reaches(renderer->bounds())) continue;
    Matrix4 objectToWorld(1);
    if (const Mesh* mesh = renderer->PrepareMesh(objectToWorld)) casters.emplace_back(mesh, objectToWorld);
  }
  ForEachShadowBatch(camera.cullingMask, [&](const Mesh& mesh) {
    if (reaches(mesh.bounds())) casters.emplace_back(&mesh, Matrix4(1));
  });
  if (casters.empty()) return;
  // Vertices cost the software renderer most: an unchanged set of casters keeps last frame's shadows.
  std::uint64_t fingerprint = 1469598103934665603ull;
  const auto mix = [&](const void* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i)
      fingerprint = (fingerprint ^ static_cast<const unsigned char*>(data)[i]) * 1099511628211ull;
  };
  mix(&viewProjection, sizeof viewProjection);
  for (const auto& [mesh, objectToWorld] : casters) {
    const std::pair identity(mesh->instanceId(), mesh->revision());
    mix(&identity, sizeof identity);
    mix(&objectToWorld, sizeof objectToWorld);
  }
  if (!shadows.target) shadows.target = std::make_unique<gpu::Target>();
  const bool fresh = shadows.target->context == gpu::contextId() && shadows.fingerprint == fingerprint;
  shadows.fingerprint = fingerprint;
  shadows.target->Ensure(kShadowResolution, kShadowResolution, 0);
  if (!fresh) {
    gpu::BindTarget(shadows.target.get(), 0, 0);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    BeginView({.viewProjection = viewProjection, .width = kShadowResolution, .height = kShadowResolution});
    Shader* shader = ShadowShader();
    for (const auto& [mesh, objectToWorld] : casters) {
      if (!Prepare({.objectToWorld = objectToWorld}, shader, 0)) continue;
      for (int i = 0; i < mesh->subMeshCount(); ++i) DrawMesh(*mesh, i);
    }
    if (!shadows.work) shadows.work = std::make_unique<gpu::Target>();
    BlurShadows(*shadows.target, *shadows.work);
  }
  shadows.matrix = toUv * viewProjection;
  for (int column = 0; column < 4; ++column) shadows.matrix[column][2] = column == 1 ? 1.0f : 0.0f;
  shadows.matrix[3][2] = -ground;
  shadows.strength = sun->shadowStrength;
}

}  // namespace wolf::draw
