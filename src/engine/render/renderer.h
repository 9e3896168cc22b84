#pragma once

#include <vector>

#include "engine/image/texture.h"
#include "engine/render/bounds.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace wolf {

class Camera;

// What draws an object: its materials (one per sub-mesh), a sorting order among transparent things, a
// property block and its lightmap. Disabled renderers and those of inactive objects draw nothing.
class Renderer : public Component {
 public:
  static void Describe(TypeBuilder<Renderer, Component>& type);
  ~Renderer() override;

  Material* sharedMaterial() const { return sharedMaterials_.empty() ? nullptr : sharedMaterials_[0].get(); }
  void SetSharedMaterial(Material* material);
  const std::vector<Ref<Material>>& sharedMaterials() const { return sharedMaterials_; }
  void SetSharedMaterials(std::vector<Ref<Material>> materials);
  // This renderer's own copy of its first material, made on first use and destroyed with it.
  Material* material();
  void SetMaterial(Material* material) { SetSharedMaterial(material); }
  std::vector<Ref<Material>> materials();  // Own copies of every material.

  int sortingOrder = 0;
  bool castShadows = true;
  bool receiveShadows = true;
  int lightmapIndex = -1;  // Into LightmapSettings::lightmaps; -1 for none.
  Vector4 lightmapScaleOffset{1, 1, 0, 0};

  // Copied in and out, as their owners keep changing them.
  void SetPropertyBlock(const MaterialPropertyBlock* block);  // Null removes it.
  void GetPropertyBlock(MaterialPropertyBlock& block) const;
  bool HasPropertyBlock() const { return !block_.empty(); }
  const PropertySheet& propertyBlock() const { return block_; }

  // In the world.
  virtual Bounds bounds() const = 0;
  // Whether a camera drew it in the last frame.
  bool isVisible() const { return isVisible_; }
  bool isPartOfStaticBatch() const { return isStaticBatched_; }

  // For the renderer: the mesh to draw now, and where; null for nothing.
  virtual const Mesh* PrepareMesh(Matrix4& objectToWorld) = 0;
  void MarkVisible(bool visible) { isVisible_ = visible; }
  void MarkStaticBatched(bool batched) { isStaticBatched_ = batched; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // Every enabled renderer of active objects.
  static std::span<Renderer* const> all();

 private:
  bool IsOwn(const Material* material) const;

  std::vector<Ref<Material>> sharedMaterials_;
  std::vector<Ref<Material>> ownMaterials_;  // Made by material(); destroyed with the renderer.
  PropertySheet block_;
  bool isVisible_ = false;
  bool isStaticBatched_ = false;
};

// Holds the mesh that a MeshRenderer draws.
class MeshFilter : public Component {
 public:
  static void Describe(TypeBuilder<MeshFilter, Component>& type);
  Ref<Mesh> mesh;
};

class MeshRenderer : public Renderer {
 public:
  static void Describe(TypeBuilder<MeshRenderer, Renderer>& type);
  Bounds bounds() const override;
  const Mesh* PrepareMesh(Matrix4& objectToWorld) override;
};

// A mesh bent by bones, on the processor, once per frame in which it is drawn.
class SkinnedMeshRenderer : public Renderer {
 public:
  static void Describe(TypeBuilder<SkinnedMeshRenderer, Renderer>& type);
  Ref<Mesh> sharedMesh;
  std::vector<Ref<Transform>> bones;  // One per bind pose.
  Ref<Transform> rootBone;            // Bounds follow it; else this object.
  Bounds localBounds;                 // Around the root bone; empty: the mesh's.

  Bounds bounds() const override;
  const Mesh* PrepareMesh(Matrix4& objectToWorld) override;

 private:
  Ref<Mesh> skinned_;
};

// A sprite on a quad in the object's x-y plane, one unit per `pixelsPerUnit` pixels.
class SpriteRenderer : public Renderer {
 public:
  static void Describe(TypeBuilder<SpriteRenderer, Renderer>& type);
  Ref<Sprite> sprite;
  Color color = kWhite;
  bool flipX = false;
  bool flipY = false;

  void Wake() override;  // Takes "Sprites/Default" when it has no material.
  Bounds bounds() const override;
  const Mesh* PrepareMesh(Matrix4& objectToWorld) override;

 private:
  Ref<Mesh> quad_;
  std::uint64_t built_ = 0;  // What the quad was made from.
};

}  // namespace wolf
