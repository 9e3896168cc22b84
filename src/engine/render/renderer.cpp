#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/base/immortal.h"
#include "engine/render/material.h"
#include "engine/scene/scene_object.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<Renderer, MeshFilter, MeshRenderer, SkinnedMeshRenderer, SpriteRenderer> kTypes{
    TypeGroup::kEngine};

std::vector<Renderer*>& Registered() { return Immortal<std::vector<Renderer*>>(); }

}  // namespace

void Renderer::Describe(TypeBuilder<Renderer, Component>& type) {
  constexpr unsigned kBoth = kAuthored | kScript;
  type.Property(
          "sharedMaterial", [](const Renderer& self) { return Ref<Material>(self.sharedMaterial()); },
          [](Renderer& self, const Ref<Material>& material) { self.SetSharedMaterial(material); }, kBoth)
      .Property("sharedMaterials", &Renderer::sharedMaterials, &Renderer::SetSharedMaterials, kBoth)
      .Property("material", &Renderer::material, &Renderer::SetMaterial)
      .Property(
          "materials", &Renderer::materials,
          [](Renderer& self, std::vector<Ref<Material>> list) { self.SetSharedMaterials(std::move(list)); })
      .Field("sortingOrder", &Renderer::sortingOrder, kBoth)
      .Field("castShadows", &Renderer::castShadows, kBoth)
      .Field("receiveShadows", &Renderer::receiveShadows, kBoth)
      .Field("lightmapIndex", &Renderer::lightmapIndex, kBoth)
      .Field("lightmapScaleOffset", &Renderer::lightmapScaleOffset, kBoth)
      .Property("bounds", &Renderer::bounds)
      .Property("isVisible", &Renderer::isVisible)
      .Property("isPartOfStaticBatch", &Renderer::isPartOfStaticBatch)
      .Method("SetPropertyBlock", &Renderer::SetPropertyBlock)
      .Method("GetPropertyBlock", &Renderer::GetPropertyBlock)
      .Method("HasPropertyBlock", &Renderer::HasPropertyBlock);
}

Renderer::~Renderer() { std::erase(Registered(), this); }

void Renderer::OnDestroy() {
  for (const auto& own : ownMaterials_) DestroyImmediate(own);
  ownMaterials_.clear();
}

void Renderer::SetSharedMaterial(Material* material) {
  if (sharedMaterials_.empty()) sharedMaterials_.emplace_back();
  sharedMaterials_[0] = material;
}

void Renderer::SetSharedMaterials(std::vector<Ref<Material>> list) { sharedMaterials_ = std::move(list); }

bool Renderer::IsOwn(const Material* material) const {
  return std::ranges::any_of(ownMaterials_, [&](const Ref<Material>& own) { return own.get() == material; });
}

Material* Renderer::material() {
  Material* shared = sharedMaterial();
  if (!shared) return nullptr;
  if (IsOwn(shared)) return shared;
  auto own = Make<Material>(*shared);
  own->SetName(shared->name() + " (Instance)");
  ownMaterials_.push_back(own);
  sharedMaterials_[0] = own;
  return own;
}

std::vector<Ref<Material>> Renderer::materials() {
  for (auto& shared : sharedMaterials_) {
    if (!shared || IsOwn(shared)) continue;
    auto own = Make<Material>(*shared);
    own->SetName(shared->name() + " (Instance)");
    ownMaterials_.push_back(own);
    shared = own;
  }
  return sharedMaterials_;
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock* block) {
  block_.Clear();
  if (block) block_.Merge(block->sheet());
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& block) const {
  block.sheet().Clear();
  block.sheet().Merge(block_);
}

void Renderer::OnEnable() { Registered().push_back(this); }

void Renderer::OnDisable() {
  std::erase(Registered(), this);
  isVisible_ = false;
}

std::span<Renderer* const> Renderer::all() { return Registered(); }

void MeshFilter::Describe(TypeBuilder<MeshFilter, Component>& type) {
  type.Field("mesh", &MeshFilter::mesh, kAuthored | kScript).Field("sharedMesh", &MeshFilter::mesh, kScript);
}

void MeshRenderer::Describe(TypeBuilder<MeshRenderer, Renderer>& type) {
  type.Requires<MeshFilter>().Script();
}

Bounds MeshRenderer::bounds() const {
  const MeshFilter* filter = object().GetComponent<MeshFilter>();
  if (!filter || !filter->mesh) return {transform().position(), {}};
  return filter->mesh->bounds().Transformed(transform().localToWorld());
}

const Mesh* MeshRenderer::PrepareMesh(Matrix4& objectToWorld) {
  const MeshFilter* filter = object().GetComponent<MeshFilter>();
  if (!filter || !filter->mesh) return nullptr;
  objectToWorld = transform().localToWorld();
  return filter->mesh;
}

void SkinnedMeshRenderer::Describe(TypeBuilder<SkinnedMeshRenderer, Renderer>& type) {
  constexpr unsigned kBoth = kAuthored | kScript;
  type.Field("sharedMesh", &SkinnedMeshRenderer::sharedMesh, kBoth)
      .Field("bones", &SkinnedMeshRenderer::bones, kBoth)
      .Field("rootBone", &SkinnedMeshRenderer::rootBone, kBoth)
      .Field("localBounds", &SkinnedMeshRenderer::localBounds, kBoth);
}

Bounds SkinnedMeshRenderer::bounds() const {
  const Transform& root = rootBone ? *rootBone : transform();
  if (localBounds.extents != Vector3(0)) return localBounds.Transformed(root.localToWorld());
  if (skinned_ && !skinned_->vertices.empty()) return skinned_->bounds();
  if (!sharedMesh) return {root.position(), {}};
  // Before the first skinning: the bind pose, somewhat enlarged since limbs move.
  Bounds bounds = sharedMesh->bounds().Transformed(transform().localToWorld());
  bounds.extents *= 1.5f;
  return bounds;
}

const Mesh* SkinnedMeshRenderer::PrepareMesh(Matrix4& objectToWorld) {
  if (!sharedMesh) return nullptr;
  const Mesh& source = *sharedMesh;
  objectToWorld = Matrix4(1);  // The skinned vertices are in world space.
  if (source.boneWeights.size() != source.vertices.size() || bones.empty()) {
    objectToWorld = transform().localToWorld();
    return sharedMesh;
  }
  if (!skinned_) {
    skinned_ = Make<Mesh>();
    skinned_->SetName(source.name() + " (Skinned)");
  }
  // Bones without a bind pose take the pose they have now as theirs.
  if (sharedMesh->bindposes.size() < bones.size()) {
    for (std::size_t i = sharedMesh->bindposes.size(); i < bones.size(); ++i) {
      const Matrix4 bone = bones[i] ? bones[i]->localToWorld() : Matrix4(1);
      sharedMesh->bindposes.push_back(glm::inverse(bone) * transform().localToWorld());
    }
  }
  std::vector<Matrix4> matrices(bones.size());
  for (std::size_t i = 0; i < bones.size(); ++i) {
    const Matrix4 bone = bones[i] ? bones[i]->localToWorld() : transform().localToWorld();
    matrices[i] = bone * sharedMesh->bindposes[i];
  }
  Mesh& out = *skinned_;
  out.vertices.resize(source.vertices.size());
  out.normals.resize(source.vertices.size());
  for (std::size_t v = 0; v < source.vertices.size(); ++v) {
    const BoneWeight& weight = source.boneWeights[v];
    Matrix4 blend(0);
    float total = 0;
    for (int k = 0; k < 4; ++k) {
      if (weight.weights[k] <= 0 || weight.bones[k] >= std::ssize(matrices)) continue;
      blend += matrices[weight.bones[k]] * weight.weights[k];
      total += weight.weights[k];
    }
    if (total <= 0)
      blend = transform().localToWorld();
    else
      blend /= total;
    out.vertices[v] = blend * Vector4(source.vertices[v], 1);
    const Vector3 normal = v < source.normals.size() ? source.normals[v] : kUp;
    out.normals[v] = Normalized(Vector3(blend * Vector4(normal, 0)));
  }
  if (out.colors.size() != source.colors.size() || out.subMeshCount() != source.subMeshCount() ||
      out.uv.size() != source.uv.size()) {
    out.colors = source.colors;
    out.uv = source.uv;
    out.uv2 = source.uv2;
    out.SetSubMeshCount(source.subMeshCount());
    for (int i = 0; i < source.subMeshCount(); ++i) out.SetTriangles(source.GetTriangles(i), i);
  }
  out.RecalculateBounds();
  return skinned_;
}

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer, Renderer>& type) {
  constexpr unsigned kBoth = kAuthored | kScript;
  type.Field("sprite", &SpriteRenderer::sprite, kBoth)
      .Field("color", &SpriteRenderer::color, kBoth)
      .Field("flipX", &SpriteRenderer::flipX, kBoth)
      .Field("flipY", &SpriteRenderer::flipY, kBoth);
}

void SpriteRenderer::Wake() {
  if (!sharedMaterial()) SetSharedMaterial(Material::FromShaderName("Sprites/Default"));
}

Bounds SpriteRenderer::bounds() const {
  if (!sprite) return {transform().position(), {}};
  const float unit = std::max(sprite->pixelsPerUnit, 1e-3f);
  const Vector2 min = -sprite->pivot / unit;
  const Vector2 max = (sprite->rect.size() - sprite->pivot) / unit;
  return Bounds::FromMinMax({min, 0}, {max, 0}).Transformed(transform().localToWorld());
}

const Mesh* SpriteRenderer::PrepareMesh(Matrix4& objectToWorld) {
  if (!sprite || !sprite->texture) return nullptr;
  objectToWorld = transform().localToWorld();
  const Color32 tint = Color32::From(color);
  const std::uint64_t key = (static_cast<std::uint64_t>(sprite->instanceId()) << 32) ^
                            (std::uint64_t{tint.r} << 24 | tint.g << 16 | tint.b << 8 | tint.a) ^
                            (flipX ? 1ull << 62 : 0) ^ (flipY ? 1ull << 61 : 0);
  if (!quad_) quad_ = Make<Mesh>();
  if (key != built_ || quad_->vertices.empty()) {
    built_ = key;
    const float unit = std::max(sprite->pixelsPerUnit, 1e-3f);
    Vector2 min = -sprite->pivot / unit, max = (sprite->rect.size() - sprite->pivot) / unit;
    const Rect uv = sprite->uv();
    Vector2 uvMin = uv.min(), uvMax = uv.max();
    if (flipX) std::swap(uvMin.x, uvMax.x);
    if (flipY) std::swap(uvMin.y, uvMax.y);
    quad_->vertices = {{min.x, min.y, 0}, {min.x, max.y, 0}, {max.x, max.y, 0}, {max.x, min.y, 0}};
    quad_->uv = {{uvMin.x, uvMin.y}, {uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}};
    quad_->colors.assign(4, tint);
    quad_->normals.assign(4, -kForward);
    quad_->SetTriangles({0, 1, 2, 0, 2, 3});
    quad_->RecalculateBounds();
  }
  return quad_;
}

}  // namespace wolf
