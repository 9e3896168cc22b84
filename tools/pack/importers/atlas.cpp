#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <thread>

#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/types/convert.h"
#include "pack/importers/atlas_packing.h"

extern char** environ;  // NOLINT(readability-redundant-declaration): posix_spawn passes it on.

namespace wolf::pack {
namespace {

// An SVG drawn by rsvg-convert at `scale`. The arguments go to the program as they are, through no shell.
Bitmap RenderSvg(const std::filesystem::path& file, double scale) {
  const std::filesystem::path out =
      std::filesystem::temp_directory_path() /
      ("wolfpack-svg-" + std::to_string(getpid()) + "-" +
       std::to_string(std::hash<std::thread::id>()(std::this_thread::get_id())) + ".png");
  const std::string zoom = std::to_string(scale);
  const std::string input = file.string(), output = out.string();
  std::vector<std::string> args{"rsvg-convert", "--zoom", zoom, "--output", output, input};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  int status = 0;
  if (posix_spawnp(&child, "rsvg-convert", nullptr, nullptr, argv.data(), environ) != 0 ||
      waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::filesystem::remove(out);
    throw Error("rsvg-convert could not draw {}", file.filename().string());
  }
  auto bitmap = Bitmap::Decode(ReadFile(out));
  std::filesystem::remove(out);
  if (!bitmap) throw Error("rsvg-convert drew no image of {}", file.filename().string());
  return std::move(*bitmap);
}

// A folder of pictures, bundles/icons/ui.atlas/, becomes one texture "ui" and a sprite per picture, named
// after the file. Optional settings in the folder's atlas.lua:
//   return { splitAlpha = true,   -- the alpha on a texture of its own, "ui_alpha"
//            padding = 2, scale = 1,   -- pixels round each picture; the drawing scale of SVG files
//            borders = { button = { 12, 12, 12, 12 } } }  -- left, bottom, right, top, for sliced images
void ImportAtlas(Source& source) {
  Data settings = Data::Table();
  const std::filesystem::path settingsFile = source.file / "atlas.lua";
  if (std::filesystem::exists(settingsFile)) settings = EvaluateLua(settingsFile, source.folders);
  const int padding = static_cast<int>(settings["padding"].NumberOr(2));
  const double scale = settings["scale"].NumberOr(1);
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(source.file)) {
    const std::string extension = entry.path().extension().string();
    if (extension == ".png" || extension == ".svg") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  if (files.empty()) throw Error("the atlas holds no .png or .svg picture");
  std::vector<Bitmap> bitmaps;
  std::vector<std::pair<std::string, const Bitmap*>> pictures;
  bitmaps.reserve(files.size());
  for (const auto& file : files) {
    if (file.extension() == ".svg") {
      bitmaps.push_back(RenderSvg(file, scale));
    } else {
      auto decoded = Bitmap::Decode(ReadFile(file));
      if (!decoded) throw Error("{} is no PNG image", file.filename().string());
      bitmaps.push_back(std::move(*decoded));
    }
    pictures.emplace_back(file.stem().string(), &bitmaps.back());
  }
  AtlasPage page = PackAtlas(pictures, padding);
  const bool split = !settings["splitAlpha"].isNil() && settings["splitAlpha"].AsBool();
  const std::string alphaName = split ? source.name + "_alpha" : "";
  if (split) source.Emit(alphaName, TextureData(SplitAlpha(page.bitmap)));
  source.Emit(source.name, TextureData(page.bitmap));
  for (const auto& [name, rect] : page.placed) {
    const Data& border = settings["borders"].isNil() ? Data() : settings["borders"][name];
    Data sprite = SpriteData(source.name, alphaName, rect, rect.size() * 0.5f,
                             border.isNil() ? Vector4(0) : ReadValue<Vector4>(border));
    source.Emit(name, std::move(sprite));
  }
}

const Importer kAtlas{".atlas", &ImportAtlas};

}  // namespace
}  // namespace wolf::pack
