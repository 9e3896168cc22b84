#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/base/math.h"

namespace wolf {

// One vertex of a UI mesh. Positions are in the graphic's own space.
struct UIVertex {
  Vector3 position;
  Vector3 normal{0, 0, -1};
  Vector4 tangent{1, 0, 0, -1};
  Color32 color;
  Vector2 uv0, uv1, uv2, uv3;
};

// Reused lists, so that building meshes allocates nothing once the lists have grown:
//   auto vertices = ListPool<UIVertex>::Take();  vertices->push_back(...);
// The list is empty when taken and goes back to the pool when the handle ends.
template <class T>
class ListPool {
 public:
  class Handle {
   public:
    explicit Handle(std::vector<T>* list) : list_(list) {}
    Handle(Handle&& other) noexcept : list_(std::exchange(other.list_, nullptr)) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
      if (list_) Release(list_);
    }
    std::vector<T>& operator*() const { return *list_; }
    std::vector<T>* operator->() const { return list_; }

   private:
    std::vector<T>* list_;
  };

  static Handle Take() {
    auto& free = Free();
    if (free.empty()) return Handle(new std::vector<T>());
    std::vector<T>* list = free.back();
    free.pop_back();
    return Handle(list);
  }

 private:
  static void Release(std::vector<T>* list) {
    list->clear();
    Free().push_back(list);
  }
  // The lists live for the process.
  static std::vector<std::vector<T>*>& Free() {
    static auto* free = new std::vector<std::vector<T>*>();
    return *free;
  }
};

}  // namespace wolf
