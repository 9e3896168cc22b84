/*
 * Changes one part of a transform vector or a colour by copying the present value, altering that
 * part and setting the whole back. The nine axis setters differ only in the vector and index they
 * hand to SetAxis, which does the work; Show, Hide and SetAlpha return the object they were given,
 * so calls can be chained.
 */
#include "gameplay/framework/scene_extension.h"

#include "engine/scene/transform.h"
#include "engine/ui/graphic.h"

namespace wolf {
namespace {

enum class Placement { kPosition, kLocalPosition, kLocalScale };

// Reads and writes the same one of the three vectors, so a local value is never stored as a world
// one. `axis` indexes the vector, 0 to 2 for x, y and z, and is not checked here. Setting the y of
// a position (1, 2, 5) to 3 passes (1, 3, 5) to SetPosition.
void SetAxis(Component& component, Placement placement, int axis, float value) {
  Transform& transform = component.transform();
  switch (placement) {
    case Placement::kPosition: {
      Vector3 position = transform.position();
      position[axis] = value;
      return transform.SetPosition(position);
    }
    case Placement::kLocalPosition: {
      Vector3 position = transform.localPosition();
      position[axis] = value;
      return transform.SetLocalPosition(position);
    }
    case Placement::kLocalScale: {
      Vector3 scale = transform.localScale();
      scale[axis] = value;
      return transform.SetLocalScale(scale);
    }
  }
}

}  // namespace

SceneObject& SceneExtension::Show(SceneObject& object) {
  object.SetActive(true);
  return object;
}

SceneObject& SceneExtension::Hide(SceneObject& object) {
  object.SetActive(false);
  return object;
}

Graphic& SceneExtension::SetAlpha(Graphic& graphic, float alpha) {
  Color color = graphic.color();
  color.a = alpha;
  graphic.SetColor(color);
  return graphic;
}

void SceneExtension::SetPosX(Component& c, float x) { SetAxis(c, Placement::kPosition, 0, x); }
void SceneExtension::SetPosY(Component& c, float y) { SetAxis(c, Placement::kPosition, 1, y); }
void SceneExtension::SetPosZ(Component& c, float z) { SetAxis(c, Placement::kPosition, 2, z); }
void SceneExtension::SetLocalPosX(Component& c, float x) { SetAxis(c, Placement::kLocalPosition, 0, x); }
void SceneExtension::SetLocalPosY(Component& c, float y) { SetAxis(c, Placement::kLocalPosition, 1, y); }
void SceneExtension::SetLocalPosZ(Component& c, float z) { SetAxis(c, Placement::kLocalPosition, 2, z); }
void SceneExtension::SetLocalScaleX(Component& c, float x) { SetAxis(c, Placement::kLocalScale, 0, x); }
void SceneExtension::SetLocalScaleY(Component& c, float y) { SetAxis(c, Placement::kLocalScale, 1, y); }
void SceneExtension::SetLocalScaleZ(Component& c, float z) { SetAxis(c, Placement::kLocalScale, 2, z); }

}  // namespace wolf
