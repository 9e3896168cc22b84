#pragma once

#include <functional>
#include <string_view>

#include "engine/script/interpreter.h"
#include "support/engine_test.h"

namespace wolf::test {

// The gallery, packed from its content folder and started by its own launcher, by default on a window of
// 540 x 960.
class GalleryFixture : public EngineTest {
 protected:
  GalleryFixture() : GalleryFixture(540, 960, {}) {}
  // On a window of that size; `beforeStart` runs just before the first scene loads.
  GalleryFixture(int width, int height, const std::function<void()>& beforeStart);

  // Runs Lua on the Lua host's main state, where the gallery lives.
  ScriptValue Run(std::string_view source);
  // Opens a page by name and steps until its templates and pictures have come in.
  void Open(std::string_view page, int frames = 5);
  // With WOLFPACK_GALLERY_SHOTS naming a folder, keeps a picture of the screen there for a look.
  void Keep(std::string_view name);
};

}  // namespace wolf::test
