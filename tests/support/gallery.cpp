/*
 * Packs the example gallery, starts it through its first scene and drives its pages through Lua.
 * EngineTest has by then opened and wired the engine, so the constructor only opens the
 * application again on the new data.
 */
#include "support/gallery.h"

#include <fmt/format.h>

#include <cstdlib>
#include <fstream>

#include "core/lua_host/lua_entry.h"
#include "engine/assets/scene_manager.h"
#include "engine/host/application.h"
#include "engine/image/bitmap.h"
#include "pack/pack.h"

namespace wolf::test {

PackedGallery::PackedGallery(int width, int height, const std::function<void()>& beforeStart) {
  pack::Pack({.contentFolder = SourceFolder() / "examples/gallery", .dataFolder = temp / "gallery"});
  Application::Open(temp / "gallery", temp / "save");
  OpenWindow(width, height);
  // The application and window are ready here but no scene has loaded, so changes made now are in
  // place for start-up.
  if (beforeStart) beforeStart();
  SceneManager::LoadScene(0);  // The start-up reads the atlas table and the manifest, then the launcher.
  Step(2);
  TakeInfos("SetResoulution:");
}

ScriptValue PackedGallery::Run(std::string_view source) {
  return LuaEntry::instance().lua->interpreter().Run(source, "=test");
}

void PackedGallery::Open(std::string_view page, int frames) {
  // The name goes unescaped between single quotes, so it must hold no quote or backslash.
  Run(fmt::format("Gallery.Open('{}')", page));
  if (frames > 0) Step(frames);
}

void PackedGallery::Keep(std::string_view name) {
  const char* folder = std::getenv("WOLFPACK_GALLERY_SHOTS");
  // Without the variable no screenshot is taken, so ordinary runs skip the cost.
  if (!folder) return;
  const Bytes png = Screenshot().EncodePng();
  std::ofstream(std::filesystem::path(folder) / fmt::format("{}.png", name), std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

}  // namespace wolf::test
