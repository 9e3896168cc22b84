#include "support/gallery.h"

#include <fmt/format.h>

#include "core/lua_host/lua_entry.h"
#include "engine/assets/scene_manager.h"
#include "engine/host/application.h"
#include "pack/pack.h"

namespace wolf::test {

PackedGallery::PackedGallery() {
  pack::Pack({.contentFolder = SourceFolder() / "examples/gallery", .dataFolder = temp / "gallery"});
  Application::Open(temp / "gallery", temp / "save");
  OpenWindow();
  SceneManager::LoadScene(0);  // The start-up reads the atlas table and the manifest, then the launcher.
  Step(2);
  TakeInfos("SetResoulution:");
}

void PackedGallery::Open(std::string_view page) {
  LuaEntry::instance().lua->interpreter().Run(fmt::format("Gallery.Open('{}')", page), "=test");
}

}  // namespace wolf::test
