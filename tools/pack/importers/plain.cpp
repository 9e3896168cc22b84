#include "engine/base/files.h"
#include "pack/source.h"

namespace wolf::pack {
namespace {

// One asset, or Assets { a = ..., b = ... }, which are named as if each were a file beside this one.
void ImportLua(Source& source) {
  const Data data = source.Evaluate();
  if (data["$type"] != Data("Assets")) return source.Emit(source.name, data);
  const std::string folder = source.name.substr(0, source.name.rfind('/') + 1);
  for (const auto& [name, asset] : data.fields()) {
    if (name != "$type") source.Emit(folder + name, asset);
  }
}

void ImportText(Source& source) {
  source.Emit(source.name, Data::Table({{"$type", "TextAsset"}, {"bytes", ReadTextFile(source.file)}}));
}

const Importer kLua{".lua", &ImportLua};
const Importer kText{".txt", &ImportText};

}  // namespace
}  // namespace wolf::pack
