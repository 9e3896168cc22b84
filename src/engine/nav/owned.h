#pragma once

#include <memory>

namespace wolf {

// A unique_ptr that frees through the library's own function: Owned<dtNavMesh, dtFreeNavMesh>.
template <class T, void (*Free)(T*)>
struct Freer {
  void operator()(T* pointer) const { Free(pointer); }
};
template <class T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, Freer<T, Free>>;

}  // namespace wolf
