#pragma once

#include <vector>

#include <memory>

#include "engine/render/ui_draw_list.h"
#include "engine/scene/component.h"
#include "engine/ui/vertex.h"

namespace wolf {

class Camera;
class Graphic;
class Texture;

// How a canvas meets the screen. An overlay covers the screen, whose pixels are its world units, and
// draws over everything. With a camera the canvas covers that camera's view, `planeDistance` in front
// of it, and draws in the camera's turn; without a camera it falls back to an overlay.
enum class RenderMode { kScreenSpaceOverlay, kScreenSpaceCamera };
void Describe(EnumBuilder<RenderMode>& type);

// The root of a drawn UI tree. It gathers the meshes of the graphics below it into batches: graphics
// next to each other in drawing order that share material and texture are drawn together. A canvas
// whose tree did not change since the last frame rebuilds nothing.
class Canvas : public Component {
 public:
  static void Describe(TypeBuilder<Canvas, Component>& type);

  struct Batch {
    Texture* texture;
    Material* material;  // Null for the default UI material.
    int firstVertex, vertexCount;
    int firstIndex, indexCount;  // Indices count from the batch's first vertex.
  };

  RenderMode renderMode = RenderMode::kScreenSpaceOverlay;
  Ref<Camera> worldCamera;       // Used with kScreenSpaceCamera.
  float planeDistance = 100;     // From the camera, in world units.
  int sortingOrder = 0;          // Higher draws later, and is hit first.
  bool overrideSorting = false;  // A nested canvas sorts by its own order, not its parent's.
  bool pixelPerfect = false;
  float referencePixelsPerUnit = 100;  // Sprite pixels per canvas unit, for native sizes.

  // Screen pixels per canvas unit. A root canvas takes it from its CanvasScaler, when it has one.
  float scaleFactor() const;
  void SetScaleFactor(float scale);
  bool isRootCanvas() const;
  Canvas& rootCanvas() const;
  // The order it draws in: its own, or its parent canvas's unless it overrides it.
  int renderOrder() const;
  // Place among the enabled canvases in drawing order, as of the last layout step.
  int drawIndex() const { return drawIndex_; }
  const Camera* eventCamera() const;  // Null for an overlay.

  // The result of the last rebuild, in world space.
  const std::vector<UiVertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  const std::vector<Batch>& batches() const { return batches_; }
  // In drawing order; one destroyed since the last rebuild reads as null.
  const std::vector<Ref<Graphic>>& graphics() const { return graphics_; }
  int rebuildCount() const { return rebuildCount_; }

  // A graphic or canvas group below changed what it draws.
  void MarkDirty() { isDirty_ = true; }

  // Every enabled canvas, in drawing order.
  static std::vector<Canvas*> All();
  // Lays out, rebuilds and batches every canvas now, as the frame's layout step does.
  static void ForceUpdateCanvases();

  void OnEnable() override;
  void OnDisable() override;
  void OnParentChanged() override;
  void OnDestroy() override;

 private:
  void FitScreen();
  void RebuildIfChanged();
  void Collect(Transform& at, float alpha);
  void Append(Graphic& graphic, float alpha);
  void Submit();
  void ForgetGraphics();

  float scaleFactor_ = 1;
  int drawIndex_ = 0;
  Vector2 fittedScreen_{-1};
  float fittedScale_ = 0;
  bool isDirty_ = true;
  std::uint32_t builtRevision_ = 0;
  int rebuildCount_ = 0;
  std::vector<Ref<Graphic>> graphics_;
  std::vector<UiVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<Batch> batches_;
  std::unique_ptr<UiDrawList> drawList_;
};

// Fades, enables and blocks a whole subtree.
class CanvasGroup : public Component {
 public:
  static void Describe(TypeBuilder<CanvasGroup, Component>& type);

  float alpha() const { return alpha_; }
  void SetAlpha(float alpha);  // Clamped to 0..1.
  // Controls below show whether they can be used.
  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // Whether the groups at and above `object` let it be used. (Graphic::Raycast asks about hits.)
  static bool AllowsInteraction(const SceneObject& object);

  void OnEnable() override;
  void OnDisable() override;

 private:
  template <bool CanvasGroup::*Flag>
  static bool Allows(const SceneObject& object);
  void MarkCanvas();
  void TellControls();
  float alpha_ = 1;
  bool interactable_ = true;
};

enum class ScaleMode { kConstantPixelSize, kScaleWithScreenSize };
enum class ScreenMatchMode { kMatchWidthOrHeight, kExpand, kShrink };
void Describe(EnumBuilder<ScaleMode>& type);
void Describe(EnumBuilder<ScreenMatchMode>& type);

// Scales a root canvas: by a constant, or so that a reference size fits the screen.
class CanvasScaler : public Component {
 public:
  static void Describe(TypeBuilder<CanvasScaler, Component>& type);

  ScaleMode uiScaleMode = ScaleMode::kConstantPixelSize;
  float scaleFactor = 1;                  // For kConstantPixelSize.
  Vector2 referenceResolution{800, 600};  // For kScaleWithScreenSize.
  ScreenMatchMode screenMatchMode = ScreenMatchMode::kMatchWidthOrHeight;
  float matchWidthOrHeight = 0;  // 0 matches the width, 1 the height, in between a blend.
  float referencePixelsPerUnit = 100;

  // Screen pixels per canvas unit for a screen of that size; never 0 or less.
  float ScaleFor(Vector2 screen) const;
};

}  // namespace wolf
