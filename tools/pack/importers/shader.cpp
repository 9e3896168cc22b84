#include "engine/base/files.h"
#include "pack/source.h"

namespace wolf::pack {
namespace {

// A GLSL file becomes a Shader, whose directives are checked when the pack builds it.
void ImportShader(Source& source) {
  source.Emit(source.name, Data::Table({{"$type", "Shader"}, {"source", ReadTextFile(source.file)}}));
}

const Importer kShader{".glsl", &ImportShader};

}  // namespace
}  // namespace wolf::pack
