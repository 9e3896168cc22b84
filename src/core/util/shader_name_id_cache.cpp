/*
 * Keeps a process-wide table from shader property names to engine ids, filled on demand by GetID.
 */
#include "core/util/shader_name_id_cache.h"

#include "engine/render/shader.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {
const RegisterTypes<ShaderNameIDCache> kTypes;
}

void ShaderNameIDCache::Describe(TypeBuilder<ShaderNameIDCache, Component>&) {}

std::unordered_map<std::string, int>& ShaderNameIDCache::Map() {
  static std::unordered_map<std::string, int> ids;
  return ids;
}

int ShaderNameIDCache::GetID(const std::string& name) {
  auto found = Map().find(name);
  // Only a miss reaches the engine; emplace returns the new entry's iterator, so both paths end in
  // the same read.
  if (found == Map().end()) found = Map().emplace(name, Shader::PropertyToID(name)).first;
  return found->second;
}

}  // namespace wolf
