#pragma once

#include <functional>
#include <string_view>

#include "engine/script/interpreter.h"
#include "support/engine_test.h"

namespace wolf::test {

// The gallery, packed from its content folder into the test's folder, started by its own launcher and
// drawn off screen, by default on a window of 540 x 960.
class PackedGallery : public EngineTest {
 protected:
  PackedGallery() : PackedGallery(540, 960, {}) {}
  // On a window of that size; `beforeStart` runs just before the first scene loads.
  PackedGallery(int width, int height, const std::function<void()>& beforeStart);

  // Runs Lua on the Lua host's main state, where the gallery lives.
  ScriptValue Run(std::string_view source);
  // Opens a page by name, as its tab does, then steps that many frames for its templates and pictures.
  void Open(std::string_view page, int frames = 0);
  // With WOLFPACK_GALLERY_SHOTS naming a folder, keeps a picture of the screen there for a look.
  void Keep(std::string_view name);
};

}  // namespace wolf::test
