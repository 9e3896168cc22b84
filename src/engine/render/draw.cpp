/*
 * Draws each frame. DrawFrame sorts the enabled cameras and renders them one by one, then lays UI
 * lists without a camera over the window. RenderCamera gathers meshes, static batches and UI into
 * items, sorts them and submits them, then runs the camera's image passes. Items and overlays go
 * through Prepare, which skips GL work by comparing with the cached State; code that changes GL
 * state directly must bring that cache up to date. BeginView must come before Prepare. Pools holds
 * storage reused across frames and nested cameras.
 */
#include "engine/render/draw.h"

#include <algorithm>
#include <deque>
#include <functional>

#include "engine/base/immortal.h"
#include "engine/host/application.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/static_batching.h"
#include "engine/render/ui_draw_list.h"
#include "engine/scene/frame.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace wolf::draw {

namespace {

// What GL was last given, so that Prepare can skip repeats. The material, block and override
// pointers serve only for comparing addresses; the revision beside each catches a change made to
// the same object.
struct State {
  View view;
  std::uint32_t serial = 0;
  gpu::ShaderProgram* program = nullptr;
  const void* material = nullptr;
  std::uint32_t materialRevision = 0;
  const PropertySheet* block = nullptr;
  std::uint32_t blockRevision = 0;
  const PropertySheet* override = nullptr;
  std::uint32_t overrideRevision = 0;
  bool frontClockwise = true;
  Graphics::Stats stats;
  RenderTexture* active = nullptr;
  Ref<Mesh> quad;
};

State& S() { return Immortal<State>(); }

// Sends a value in the form the shader declares, whatever kind the sheet holds. A missing value,
// or a texture where numbers are declared, gives the uniform's fallback; a missing matrix gives
// identity.
void Upload(const gpu::ShaderProgram::Uniform& uniform, const PropertySheet::Value* value) {
  const Vector4 vector =
      value && value->kind != PropertySheet::Kind::kTexture ? value->vector : uniform.fallback;
  switch (uniform.type) {
    case GL_FLOAT:
      return glUniform1f(uniform.location, vector.x);
    case GL_FLOAT_VEC2:
      return glUniform2f(uniform.location, vector.x, vector.y);
    case GL_FLOAT_VEC3:
      return glUniform3f(uniform.location, vector.x, vector.y, vector.z);
    case GL_FLOAT_VEC4:
      return glUniform4f(uniform.location, vector.x, vector.y, vector.z, vector.w);
    case GL_INT:
    case GL_BOOL:
      return glUniform1i(uniform.location, static_cast<GLint>(vector.x));
    case GL_FLOAT_MAT4: {
      const Matrix4 matrix =
          value && value->kind == PropertySheet::Kind::kMatrix ? value->matrix : Matrix4(1);
      return glUniformMatrix4fv(uniform.location, 1, GL_FALSE, &matrix[0][0]);
    }
    case GL_SAMPLER_2D:
      glActiveTexture(GL_TEXTURE0 + uniform.unit);
      glBindTexture(GL_TEXTURE_2D, gpu::TextureName(value ? value->texture.get() : nullptr));
      return;
    default:
      return;
  }
}

// Sends the values that all draws of a view share. The program must already be bound, because
// glUniform calls act on the bound one. Storing the serial lets Prepare skip this until BeginView
// issues another. A location below 0 means the program has no such uniform in use.
void UploadView(gpu::ShaderProgram& program) {
  const View& view = S().view;
  program.viewSerial = view.serial;
  if (program.matrixVP >= 0) glUniformMatrix4fv(program.matrixVP, 1, GL_FALSE, &view.viewProjection[0][0]);
  if (program.cameraPosition >= 0) glUniform3fv(program.cameraPosition, 1, &view.cameraPosition[0]);
  const Light* sun = Light::sun();
  // The vector towards the sun is the reverse of its forward axis. With no sun the direction is
  // straight up and the colour black, so shaders still get a unit vector.
  const Vector3 toLight = sun ? -sun->transform().forward() : Vector3(0, 1, 0);
  const Color light = sun ? sun->color * sun->intensity : kBlack;
  const Color& ambient = RenderSettings::ambientLight;
  if (program.lightDirection >= 0) glUniform3f(program.lightDirection, toLight.x, toLight.y, toLight.z);
  if (program.lightColor >= 0) glUniform3f(program.lightColor, light.r, light.g, light.b);
  if (program.ambientColor >= 0) glUniform3f(program.ambientColor, ambient.r, ambient.g, ambient.b);
  const Color& fog = RenderSettings::fogColor;
  if (program.fogColor >= 0) glUniform3f(program.fogColor, fog.r, fog.g, fog.b);
  if (program.fogParams >= 0) {
    // The fourth component picks the fog: 0 for none, 1 for linear, 2 for any other mode. Overlays
    // get 0 whatever RenderSettings says.
    const float mode = !view.withLightAndFog || !RenderSettings::fog ? 0
                       : RenderSettings::fogMode == FogMode::kLinear ? 1
                                                                     : 2;
    glUniform4f(program.fogParams, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance,
                RenderSettings::fogDensity, mode);
  }
  if (program.time >= 0) {
    const float t = Time::time();
    glUniform4f(program.time, t, std::sin(t), std::cos(t), Time::deltaTime());
  }
  if (program.screenParams >= 0)
    glUniform4f(program.screenParams, static_cast<float>(view.width), static_cast<float>(view.height),
                1.0f / static_cast<float>(view.width), 1.0f / static_cast<float>(view.height));
  if (program.shadowMatrix >= 0)
    glUniformMatrix4fv(program.shadowMatrix, 1, GL_FALSE, &groundShadowMatrix()[0][0]);
  if (program.shadowStrength >= 0)
    glUniform1f(program.shadowStrength, view.withLightAndFog ? groundShadowStrength() : 0);
}

}  // namespace

Graphics::Stats& stats() { return S().stats; }
gpu::ShaderProgram* currentProgram() { return S().program; }
RenderTexture*& activeTarget() { return S().active; }

void BindActive() {
  RenderTexture* active = S().active;
  gpu::BindTarget(active ? &active->target() : nullptr, Screen::width(), Screen::height());
}

// The new serial makes the one stored in each program stale, so a program uploads this view when
// Prepare next uses it. A serial set by the caller is overwritten.
void BeginView(const View& view) {
  State& state = S();
  state.view = view;
  state.view.serial = ++state.serial;
  state.material = nullptr;
}

// Readies GL for one draw, in a fixed order: bind the program, send the view if stale, apply
// render state, then send material values and the object matrix. A missing shader or program falls
// back to magenta. On false the caller must not draw.
bool Prepare(const Call& call, Shader* shader, std::uint64_t keywords) {
  State& state = S();
  gpu::ShaderProgram* program = shader ? shader->Program(call.pass, keywords) : nullptr;
  if (!program) program = gpu::MagentaProgram();
  if (!program) return false;
  if (program != state.program) {
    glUseProgram(program->program);
    state.program = program;
    // Uniform values belong to a program, so those sent to the previous one do not count here.
    // Forgetting the material makes the next draw that names one upload its values again.
    state.material = nullptr;
  }
  if (program->viewSerial != state.view.serial) {
    UploadView(*program);
    state.material = nullptr;
  }
  gpu::Apply(program->state);
  const PropertySheet* sheet = call.material ? &call.material->sheet() : nullptr;
  const std::uint32_t revision = call.material ? call.material->revision() : 0;
  const bool same =
      state.material == call.material && state.materialRevision == revision && state.block == call.block &&
      (!call.block || state.blockRevision == call.block->revision()) && state.override == call.override &&
      (!call.override || state.overrideRevision == call.override->revision());
  if (!same) {
    for (const auto& uniform : program->uniforms) {
      // The first sheet that has the property wins: override, block, material, and last the
      // uniform's fallback. A sprite's texture therefore beats a _MainTex in its property block.
      const PropertySheet::Value* value = call.override ? call.override->Find(uniform.property) : nullptr;
      if (!value && call.block) value = call.block->Find(uniform.property);
      if (!value && sheet) value = sheet->Find(uniform.property);
      Upload(uniform, value);
    }
    if (program->shadowUnit >= 0) {
      glActiveTexture(GL_TEXTURE0 + program->shadowUnit);
      const GLuint shadow = groundShadowTexture();
      glBindTexture(GL_TEXTURE_2D, shadow ? shadow : gpu::WhiteTexture());
    }
    state.material = call.material;
    state.materialRevision = revision;
    state.block = call.block;
    state.blockRevision = call.block ? call.block->revision() : 0;
    state.override = call.override;
    state.overrideRevision = call.override ? call.override->revision() : 0;
  }
  // Sent for each draw, outside the check above, because items sharing a material still stand in
  // different places.
  if (program->objectToWorld >= 0)
    glUniformMatrix4fv(program->objectToWorld, 1, GL_FALSE, &call.objectToWorld[0][0]);
  // A mirrored object turns its triangles over.
  const bool clockwise = glm::determinant(glm::mat3(call.objectToWorld)) >= 0;
  // A scale of (-1, 1, 1) has determinant -1 and makes counter-clockwise the front; (-1, -1, 1)
  // has determinant 1 and leaves it clockwise.
  if (clockwise != state.frontClockwise) {
    glFrontFace(clockwise ? GL_CW : GL_CCW);
    state.frontClockwise = clockwise;
  }
  return true;
}

void DrawMesh(const Mesh& mesh, int subMesh) {
  if (mesh.vertices.empty() || subMesh < 0 || subMesh >= mesh.subMeshCount()) return;
  gpu::MeshBuffers& buffers = gpu::BuffersOf(mesh);
  const auto [first, count] = buffers.subMeshes[subMesh];
  if (count == 0) return;
  glBindVertexArray(buffers.vao);
  // The last argument is a byte offset into the index buffer, at 4 bytes an index: a submesh
  // starting at index 36 starts at byte 144.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(static_cast<std::uintptr_t>(first) * 4));
  ++S().stats.drawCalls;
  S().stats.triangles += static_cast<int>(count / 3);
}

// Builds the shader on first use and keeps it in the caller's slot; while the slot is filled,
// `name` and `body` are ignored. The added lines turn off depth writes, depth testing and culling.
Shader* BuiltInShader(Ref<Shader>& slot, std::string_view name, std::string_view body) {
  if (slot) return slot;
  slot = Make<Shader>();
  slot->SetName(fmt::format("engine: {}", name));
  slot->source = fmt::format("#pragma zwrite off\n#pragma ztest Always\n#pragma cull off\n{}", body);
  return slot;
}

const Mesh& Quad() {
  Ref<Mesh>& quad = S().quad;
  if (!quad) {
    quad = Make<Mesh>();
    // The corners are already clip coordinates, so with no transform they cover the target. Both
    // triangles run clockwise to match the GL_CW front face.
    quad->vertices = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
    quad->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    quad->SetTriangles({0, 1, 2, 0, 2, 3});
  }
  return *quad;
}

namespace {

// A draw waiting to be sorted. A UI draw sets `ui` and `uiDraw` and leaves `mesh` null. The
// pointers are borrowed and must last until DrawItems. The collectors fill this by position, so
// moving a field means changing their lists too.
struct Item {
  const Mesh* mesh;
  int subMesh;
  Material* material;
  Shader* shader;
  std::uint64_t keywords;
  Matrix4 objectToWorld;
  const PropertySheet* block;
  const PropertySheet* override;
  int queue;
  int sortingOrder;
  float distance;
  const UiDrawList* ui = nullptr;
  std::size_t uiDraw = 0;
  std::size_t order = 0;
};

// One camera's draws. Kept between frames, so that a frame like the last one allocates nothing.
struct Collected {
  std::vector<Item> opaque, transparent;
  std::vector<ImagePass*> passes;
};

// `sheets` is a deque because items point into it while NextSheet appends, which would move the
// elements of a vector. `collected` holds pointers for the same reason: a nested camera can grow
// it while the outer one uses its entry.
struct Pools {
  std::vector<std::unique_ptr<Collected>> collected;  // One per camera drawing inside another's pass.
  int depth = 0;
  std::deque<PropertySheet> sheets;  // Lightmap and texture values of this frame's draws.
  std::size_t sheetsUsed = 0;
  std::vector<const UiDrawList*> overlays;
  std::vector<Camera*> cameras;
};

Pools& P() { return Immortal<Pools>(); }

// The sheet stays reserved until DrawFrame resets `sheetsUsed`, so a nested camera cannot
// overwrite one that an outer camera's items still need.
PropertySheet& NextSheet() {
  Pools& pools = P();
  if (pools.sheetsUsed == pools.sheets.size()) pools.sheets.emplace_back();
  PropertySheet& sheet = pools.sheets[pools.sheetsUsed++];
  sheet.Clear();
  return sheet;
}

Shader* ShaderOf(Material* material) {
  Shader* shader = material ? material->shader() : nullptr;
  return shader ? shader->Resolve() : nullptr;
}

// Queues from 500 below kTransparent upwards join the list sorted for blending. `order` counts
// across both lists: after 3 opaque and 2 transparent items the next gets 5.
void AddItem(Collected& out, Item item, const Vector3& eye, const Bounds& bounds) {
  item.distance = glm::distance(eye, bounds.center);
  item.order = out.opaque.size() + out.transparent.size();
  (item.queue >= RenderQueue::kTransparent - 500 ? out.transparent : out.opaque).push_back(item);
}

// A shader above the level of detail with no fallback draws nothing; a missing one draws magenta.
bool Drawable(Material* material, Shader*& shader) {
  shader = ShaderOf(material);
  // Without a material this returns true and leaves the shader null, which Prepare turns into
  // magenta.
  return !(material && material->shader() && !shader);
}

// Adds an item for each drawable submesh that passes the layer mask and the frustum, then the
// static batches. Renderers in a batch are skipped, since the batch draws them. Only frustum
// rejections count as culled.
void CollectRenderers(Collected& out, Camera& camera, const Frustum& frustum) {
  const Vector3 eye = camera.transform().position();
  const auto batches = StaticBatches();  // First, so that the members of broken batches draw alone.
  for (Renderer* renderer : Renderer::all()) {
    if (renderer->isPartOfStaticBatch()) continue;
    if (!camera.cullingMask.Contains(renderer->object().layer())) continue;
    const Bounds bounds = renderer->bounds();
    if (!frustum.Intersects(bounds)) {
      ++S().stats.culled;
      continue;
    }
    Matrix4 objectToWorld(1);
    const Mesh* mesh = renderer->PrepareMesh(objectToWorld);
    if (!mesh) continue;
    renderer->MarkVisible(true);
    const auto& materials = renderer->sharedMaterials();
    const PropertySheet* block = renderer->HasPropertyBlock() ? &renderer->propertyBlock() : nullptr;
    const PropertySheet* override = nullptr;
    std::uint64_t lightmapBit = 0;
    const auto& lightmaps = LightmapSettings::lightmaps;
    // An item carries a single block, so the lightmap values and the renderer's own block are
    // combined in a fresh sheet, leaving the renderer's block unchanged. An index outside the list
    // means no lightmap.
    if (renderer->lightmapIndex >= 0 && renderer->lightmapIndex < std::ssize(lightmaps)) {
      PropertySheet& sheet = NextSheet();
      sheet.SetTexture(Shader::PropertyToID("_Lightmap"), lightmaps[renderer->lightmapIndex].lightmapColor);
      sheet.SetVector(Shader::PropertyToID("_LightmapST"), renderer->lightmapScaleOffset);
      if (block) sheet.Merge(*block);
      block = &sheet;
      lightmapBit = 1;
    }
    if (auto* sprite = Cast<SpriteRenderer>(renderer); sprite && sprite->sprite) {
      PropertySheet& sheet = NextSheet();
      sheet.SetTexture(Shader::PropertyToID("_MainTex"), sprite->sprite->texture);
      override = &sheet;
    }
    // Submeshes beyond the materials are not drawn, but the first is drawn even without any. 3
    // submeshes with 2 materials give min(3, max(1, 2)) = 2; with no materials they give 1, drawn
    // in magenta.
    const int count =
        std::min<int>(mesh->subMeshCount(), std::max<int>(1, static_cast<int>(materials.size())));
    for (int i = 0; i < count; ++i) {
      Material* material = i < std::ssize(materials) ? materials[i].get() : nullptr;
      Shader* shader = nullptr;
      if (!Drawable(material, shader)) continue;
      std::uint64_t keywords = material && shader ? material->keywordMask(*shader) : 0;
      if (lightmapBit && shader) keywords |= shader->KeywordBit("LIGHTMAP_ON");
      AddItem(out,
              {mesh, i, material, shader, keywords, objectToWorld, block, override,
               material ? material->renderQueue() : RenderQueue::kGeometry, renderer->sortingOrder, 0},
              eye, bounds);
    }
  }
  // Batches get an identity matrix and no block, so their vertices must already be in world space.
  for (Batch* batch : batches) {
    DrawBatch(*batch, frustum, camera.cullingMask,
              [&](const Mesh& mesh, Material* material, const Bounds& bounds) {
                Shader* shader = nullptr;
                if (!Drawable(material, shader)) return;
                AddItem(out,
                        {&mesh, 0, material, shader, material && shader ? material->keywordMask(*shader) : 0,
                         Matrix4(1), nullptr, nullptr,
                         material ? material->renderQueue() : RenderQueue::kGeometry, 0, 0},
                        eye, bounds);
              });
  }
}

Material* UiDefault() {
  static Ref<Material> material = Material::FromShaderName("UI/Default");
  return material;
}

// The material of a UI draw, the default one when it names none, and its shader.
bool UiDrawable(const UiDrawList::Draw& draw, Material*& material, Shader*& shader) {
  material = draw.material ? draw.material.get() : UiDefault();
  return Drawable(material, shader);
}

// Adds the UI lists assigned to this camera. They bypass AddItem, having no bounds to measure
// from, and go in at kTransparent whatever queue their material names.
void CollectUi(Collected& out, Camera& camera) {
  for (const UiDrawList* list : UiDrawList::all()) {
    if (!list->visible || list->camera.get() != &camera || !camera.cullingMask.Contains(list->layer))
      continue;
    for (std::size_t i = 0; i < list->draws().size(); ++i) {
      const auto& draw = list->draws()[i];
      Material* material = nullptr;
      Shader* shader = nullptr;
      if (!UiDrawable(draw, material, shader)) continue;
      const PropertySheet* override = nullptr;
      if (draw.texture) {
        PropertySheet& sheet = NextSheet();
        sheet.SetTexture(Shader::PropertyToID("_MainTex"), draw.texture);
        override = &sheet;
      }
      Item item{nullptr,
                0,
                material,
                shader,
                material && shader ? material->keywordMask(*shader) : 0,
                Matrix4(1),
                nullptr,
                override,
                RenderQueue::kTransparent,
                list->sortingOrder,
                0,
                list,
                i};
      item.order = out.opaque.size() + out.transparent.size();
      out.transparent.push_back(item);
    }
  }
}

void DrawItems(std::vector<Item>& items) {
  for (const Item& item : items) {
    Call call{.material = item.material,
              .objectToWorld = item.objectToWorld,
              .block = item.block,
              .override = item.override};
    // An item without a shader still gets one pass, in which Prepare supplies magenta.
    const int passes = item.shader ? item.shader->passCount() : 1;
    for (int pass = 0; pass < passes; ++pass) {
      call.pass = pass;
      if (!Prepare(call, item.shader, item.keywords)) continue;
      if (item.ui) {
        DrawUi(*item.ui, item.uiDraw);
      } else {
        DrawMesh(*item.mesh, item.subMesh);
      }
    }
  }
}

void Sort(Collected& collected) {
  // Grouping by shader and material saves binds and uploads; near to far within a group lets the
  // depth test reject hidden pixels early.
  std::ranges::sort(collected.opaque, [](const Item& a, const Item& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.shader != b.shader) return a.shader < b.shader;
    if (a.material != b.material) return a.material < b.material;
    return a.distance < b.distance;
  });
  // Blending needs meshes far to near, while UI keeps its order of collection. The two rules agree
  // only because CollectUi runs after CollectRenderers. Were a UI draw numbered 1 to fall between
  // a mesh at distance 2 numbered 0 and one at distance 9 numbered 2, the three would compare in a
  // circle, which a sort cannot handle.
  std::ranges::sort(collected.transparent, [](const Item& a, const Item& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    if (a.queue != b.queue) return a.queue < b.queue;
    if (!a.ui && !b.ui && a.distance != b.distance) return a.distance > b.distance;
    return a.order < b.order;
  });
}

void Clear(Camera& camera) {
  const bool color = camera.clearFlags == CameraClearFlags::kSolidColor;
  const bool depth = camera.clearFlags != CameraClearFlags::kNothing;
  if (!color && !depth) return;
  const Color& background = camera.backgroundColor;
  glClearColor(background.r, background.g, background.b, background.a);
  // glClear leaves depth untouched while depth writes are off, so they go on first. ForgetState
  // follows because the mask was changed without gpu::Apply.
  glDepthMask(GL_TRUE);
  gpu::ForgetState();
  glClear((color ? GL_COLOR_BUFFER_BIT : 0) | (depth ? GL_DEPTH_BUFFER_BIT : 0));
}

}  // namespace

// Draws one camera from collection to the onPostRender event. Its callbacks may render another
// camera and enter this again, so each level of nesting takes its own lists from the pool.
void RenderCamera(Camera& camera) {
  if (!gpu::Ready()) return;
  // A camera may be made to draw in the middle of a frame, after foreign state changes.
  glFrontFace(GL_CW);
  S().frontClockwise = true;
  Ref<Camera> keep(&camera);
  const Rect viewport = camera.pixelRect();
  if (viewport.width < 1 || viewport.height < 1) return;
  const Frustum frustum(camera.viewProjection());
  RenderGroundShadows(camera);

  Pools& pools = P();
  if (pools.depth == std::ssize(pools.collected)) pools.collected.push_back(std::make_unique<Collected>());
  Collected& collected = *pools.collected[pools.depth];
  ++pools.depth;
  // Gives the level back on every way out, including an exception.
  const struct Leave {
    ~Leave() { --P().depth; }
  } leave;
  collected.opaque.clear();
  collected.transparent.clear();
  std::vector<ImagePass*>& passes = collected.passes;
  passes.clear();
  for (Component* component : camera.object().components()) {
    auto* pass = dynamic_cast<ImagePass*>(component);
    if (pass && component->isActiveAndEnabled()) passes.push_back(pass);
  }
  RenderTexture* final = camera.targetTexture.get();
  Ref<RenderTexture> image;
  // With image passes the scene goes into a temporary texture the size of the viewport; otherwise
  // it goes straight into the target.
  if (!passes.empty())
    image =
        RenderTexture::GetTemporary(static_cast<int>(viewport.width), static_cast<int>(viewport.height), 24);
  if (image) {
    gpu::BindTarget(&image->target(), 0, 0);
  } else {
    gpu::BindTarget(final ? &final->target() : nullptr, Screen::width(), Screen::height());
    glViewport(static_cast<GLint>(viewport.x), static_cast<GLint>(viewport.y),
               static_cast<GLsizei>(viewport.width), static_cast<GLsizei>(viewport.height));
    // glClear ignores the viewport but obeys the scissor box. Without it, a camera on the left
    // half of the target would wipe the right half too.
    glScissor(static_cast<GLint>(viewport.x), static_cast<GLint>(viewport.y),
              static_cast<GLsizei>(viewport.width), static_cast<GLsizei>(viewport.height));
    glEnable(GL_SCISSOR_TEST);
  }
  Clear(camera);
  glDisable(GL_SCISSOR_TEST);

  BeginView({.viewProjection = camera.viewProjection(),
             .cameraPosition = camera.transform().position(),
             .width = static_cast<int>(viewport.width),
             .height = static_cast<int>(viewport.height)});
  CollectRenderers(collected, camera, frustum);
  CollectUi(collected, camera);
  Sort(collected);
  DrawItems(collected.opaque);
  DrawItems(collected.transparent);

  if (image) {
    Ref<RenderTexture> source = image;
    RenderTexture* previousActive = activeTarget();
    // Each pass reads what the one before it wrote: with two passes, `image` goes into a temporary
    // and that into the camera's target. Intermediates are released once read, `image` after the
    // loop. The active target follows along, so BindActive inside a pass reaches the same
    // destination.
    for (std::size_t i = 0; i < passes.size(); ++i) {
      const bool last = i + 1 == passes.size();
      Ref<RenderTexture> destination =
          last ? nullptr : RenderTexture::GetTemporary(source->width(), source->height(), 0);
      activeTarget() = last ? final : destination.get();
      Guarded([&] { passes[i]->OnRenderImage(*source, destination ? destination.get() : final); });
      if (source != image) RenderTexture::ReleaseTemporary(source);
      source = destination;
    }
    activeTarget() = previousActive;
    RenderTexture::ReleaseTemporary(image);
  }
  Camera::onPostRender()(camera);
}

namespace {

void DrawOverlays() {
  auto& lists = P().overlays;
  lists.clear();
  for (const UiDrawList* list : UiDrawList::all()) {
    // A list whose camera was destroyed is left out, so that it does not turn into a window
    // overlay.
    if (list->visible && !list->camera && !list->camera.isDestroyed()) lists.push_back(list);
  }
  if (lists.empty()) return;
  // Equal orders keep the order of registration; a stable sort would allocate.
  const auto all = UiDrawList::all();
  std::ranges::sort(lists, [&](const UiDrawList* a, const UiDrawList* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return std::ranges::find(all, a) < std::ranges::find(all, b);
  });
  gpu::BindTarget(nullptr, Screen::width(), Screen::height());
  const float width = static_cast<float>(Screen::width()), height = static_cast<float>(Screen::height());
  BeginView({.viewProjection = glm::ortho(0.0f, width, 0.0f, height, -10000.0f, 10000.0f),
             .width = Screen::width(),
             .height = Screen::height(),
             .withLightAndFog = false});
  // One sheet is enough, since each draw is submitted before the next one rewrites it.
  PropertySheet& override = NextSheet();
  const int mainTex = Shader::PropertyToID("_MainTex");
  for (const UiDrawList* list : lists) {
    for (std::size_t i = 0; i < list->draws().size(); ++i) {
      const auto& draw = list->draws()[i];
      Material* material = nullptr;
      Shader* shader = nullptr;
      if (!UiDrawable(draw, material, shader)) continue;
      override.Clear();
      if (draw.texture) override.SetTexture(mainTex, draw.texture);
      const Call call{.material = material, .override = &override};
      if (Prepare(call, shader, shader ? material->keywordMask(*shader) : 0)) DrawUi(*list, i);
    }
  }
}

// Counters and visibility are reset even when the GPU is not ready. The cached state is then
// dropped, so nothing left from the last frame is taken as current.
void DrawFrame() {
  State& state = S();
  state.stats = {};
  for (Renderer* renderer : Renderer::all()) renderer->MarkVisible(false);
  if (!gpu::Ready()) return;
  gpu::ForgetState();
  state.program = nullptr;
  state.material = nullptr;
  glUseProgram(0);
  glFrontFace(GL_CW);
  state.frontClockwise = true;
  bool windowDrawn = false;
  auto& cameras = P().cameras;
  // Works on a copy, since callbacks run by Render can change the enabled list during the loop.
  cameras.assign(Camera::enabledCameras().begin(), Camera::enabledCameras().end());
  const auto enabled = Camera::enabledCameras();
  std::ranges::sort(cameras, [&](const Camera* a, const Camera* b) {
    if (a->depth != b->depth) return a->depth < b->depth;
    return std::ranges::find(enabled, a) < std::ranges::find(enabled, b);
  });
  P().sheetsUsed = 0;
  for (std::size_t i = 0; i < cameras.size(); ++i) {
    // A camera's callbacks may switch off or destroy the others.
    if (std::ranges::find(Camera::enabledCameras(), cameras[i]) == Camera::enabledCameras().end()) continue;
    windowDrawn |= !cameras[i]->targetTexture;
    cameras[i]->Render();
  }
  // When there are no cameras, or all of them draw into textures, the window has not been cleared.
  // Black keeps the overlays from landing on old contents.
  if (!windowDrawn) {
    gpu::BindTarget(nullptr, Screen::width(), Screen::height());
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    gpu::ForgetState();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  DrawOverlays();
  // The sheets keep their room for the next frame, but not the textures they named.
  for (std::size_t i = 0; i < P().sheetsUsed; ++i) P().sheets[i].Clear();
  P().sheetsUsed = 0;
  glBindVertexArray(0);
  gpu::Sweep();
}

const FrameSystem kDraw{Phase::kDraw, &DrawFrame};

}  // namespace

}  // namespace wolf::draw
