#pragma once

#include "engine/base/bytes.h"
#include "engine/base/curve.h"
#include "engine/base/math.h"
#include "engine/types/object.h"

// The type-table entries of the value types. Scripts and content get copies of these.
namespace wolf {

void Describe(TypeBuilder<Vector2>& type);
void Describe(TypeBuilder<Vector3>& type);
void Describe(TypeBuilder<Vector4>& type);
void Describe(TypeBuilder<Quaternion>& type);
void Describe(TypeBuilder<Color>& type);
void Describe(TypeBuilder<Rect>& type);
void Describe(TypeBuilder<Ray>& type);
void Describe(TypeBuilder<Keyframe>& type);
void Describe(TypeBuilder<AnimationCurve>& type);
void Describe(TypeBuilder<Bytes>& type);

}  // namespace wolf
