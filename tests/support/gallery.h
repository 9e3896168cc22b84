#pragma once

#include <string_view>

#include "support/engine_test.h"

namespace wolf::test {

// The gallery, packed from its content folder into the test's folder, started by its own launcher and
// drawn off screen.
class PackedGallery : public EngineTest {
 protected:
  PackedGallery();
  // Opens a page by name, as its tab does.
  void Open(std::string_view page);
};

}  // namespace wolf::test
