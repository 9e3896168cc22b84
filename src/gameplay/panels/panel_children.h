#pragma once

#include <string_view>

#include "engine/base/error.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

// How panels find the parts of their templates, by fixed paths.
namespace wolf {

// The transform at `path` below the panel's object; a missing one is an error naming both.
inline Ref<Transform> Child(const Component& panel, std::string_view path) {
  Ref<Transform> child = panel.transform().Find(path);
  if (!child) throw Error("the panel {} has no child {}", panel.name(), path);
  return child;
}

// The component T of the child at `path`, or of the panel itself for an empty path.
template <class T>
Ref<T> ChildComponent(const Component& panel, std::string_view path) {
  const Ref<Transform> child = path.empty() ? Ref<Transform>(&panel.transform()) : Child(panel, path);
  Ref<T> found = child->object().GetComponent<T>();
  if (!found) throw Error("the panel {} has no {} on '{}'", panel.name(), TypeOf<T>().name, path);
  return found;
}

}  // namespace wolf
