/*
 * Keeps the shared tables behind shaders: loaded shaders by name, property numbers and global
 * keywords. A shader's source is parsed into a ParsedShader when the asset loads, or else on the
 * first question about it, and the getters read from that result. Drawing takes two steps: Resolve
 * picks this shader or a fallback by level of detail, then Program compiles one variant per pass
 * and keyword mask and caches it, failures included.
 */
#include "engine/render/shader.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

#include "engine/assets/resources.h"
#include "engine/base/immortal.h"
#include "engine/base/math.h"
#include "engine/render/gpu.h"
#include "engine/render/shader_source.h"
#include "engine/types/type_builder.h"

namespace wolf {

namespace {

const RegisterTypes<Shader> kTypes{TypeGroup::kEngine};

constexpr std::string_view kFolder = "shaders/";

struct Registry {
  std::unordered_map<std::string, int> ids;
  // Entry 0 is taken from the start, so real ids begin at 1 and each id is an index into this
  // list.
  std::vector<std::string> names{""};
  std::set<std::string, std::less<>> globalKeywords;
  std::uint32_t globalRevision = 0;
  std::map<std::string, Shader*, std::less<>> loaded;
  std::set<std::string, std::less<>> missing;
};

Registry& State() { return Immortal<Registry>(); }

}  // namespace

int Shader::globalMaximumLOD = INT32_MAX;

void Shader::Describe(TypeBuilder<Shader, Asset>& type) {
  type.Field("source", &Shader::source, kAuthored)
      .Field("maximumLOD", &Shader::maximumLOD, kScript)
      .Property("isSupported", &Shader::isSupported)
      .Property("renderQueue", &Shader::renderQueue)
      .Property("passCount", &Shader::passCount)
      .Function("Find", &Shader::Find)
      .Function("PropertyToID", &Shader::PropertyToID)
      .Function("EnableKeyword", &Shader::EnableKeyword)
      .Function("DisableKeyword", &Shader::DisableKeyword)
      .Function("IsKeywordEnabled", &Shader::IsKeywordEnabled)
      .StaticProperty(
          "globalMaximumLOD", [] { return globalMaximumLOD; }, [](int lod) { globalMaximumLOD = lod; });
}

Shader::Shader() = default;

// The entry is erased only when it points here, as another shader of the same name may hold it.
Shader::~Shader() {
  auto& loaded = State().loaded;
  if (const auto at = loaded.find(name_); at != loaded.end() && at->second == this) loaded.erase(at);
}

void Shader::SetName(std::string name) {
  if (name.starts_with(kFolder)) name.erase(0, kFolder.size());
  auto& loaded = State().loaded;
  if (const auto at = loaded.find(name_); at != loaded.end() && at->second == this) loaded.erase(at);
  name_ = std::move(name);
  // emplace does not replace, so of two shaders with one name the first registered keeps the
  // entry.
  if (!name_.empty()) loaded.emplace(name_, this);
}

void Shader::OnLoaded() {
  parsed_ = gpu::ParseShader(source);  // Throws for a bad file, which fails the pack.
}

// A source that fails to parse leaves an empty ParsedShader behind, so the error is logged once;
// passCount() is then 0 and Program() gives null for every pass.
const gpu::ParsedShader& Shader::Parsed() const {
  if (!parsed_) {
    try {
      parsed_ = gpu::ParseShader(source);
    } catch (const std::exception& error) {
      Log::Error("shader '{}': {}", name_, error.what());
      parsed_ = std::make_unique<gpu::ParsedShader>();
      const_cast<Shader*>(this)->isSupported_ = false;
    }
  }
  return *parsed_;
}

// The missing set limits only the warning: an absent name is still asked of Resources on each
// call.
Ref<Shader> Shader::Find(std::string_view name) {
  if (const auto at = State().loaded.find(name); at != State().loaded.end()) return at->second;
  Ref<Shader> shader = Resources::Load<Shader>(std::string(kFolder) + std::string(name));
  // Once per name: a missing fallback is looked up at every draw.
  if (!shader && State().missing.emplace(name).second) Log::Warning("there is no shader '{}'", name);
  return shader;
}

int Shader::PropertyToID(std::string_view name) {
  Registry& state = State();
  // The new id is the size of names before the name is appended: the first property gets 1, the
  // next 2. Both tables must grow together.
  const auto [at, isNew] = state.ids.try_emplace(std::string(name), static_cast<int>(state.names.size()));
  if (isNew) state.names.emplace_back(name);
  return at->second;
}

const std::string& Shader::PropertyName(int id) {
  const auto& names = State().names;
  return id > 0 && id < std::ssize(names) ? names[id] : names[0];
}

void Shader::EnableKeyword(std::string_view keyword) {
  // The revision rises only when the set really changes, not when a keyword is enabled twice.
  if (State().globalKeywords.emplace(keyword).second) ++State().globalRevision;
}

void Shader::DisableKeyword(std::string_view keyword) {
  if (const auto at = State().globalKeywords.find(keyword); at != State().globalKeywords.end()) {
    State().globalKeywords.erase(at);
    ++State().globalRevision;
  }
}

bool Shader::IsKeywordEnabled(std::string_view keyword) { return State().globalKeywords.contains(keyword); }

int Shader::lod() const { return Parsed().lod; }
int Shader::renderQueue() const { return Parsed().queue; }
int Shader::passCount() const { return static_cast<int>(Parsed().passes.size()); }
const std::vector<std::string>& Shader::keywords() const { return Parsed().keywords; }

std::uint64_t Shader::KeywordBit(std::string_view keyword) const {
  const auto& list = Parsed().keywords;
  for (std::size_t i = 0; i < list.size(); ++i) {
    // The third declared keyword (i = 2) gives 4. The parser's cap of 64 keywords keeps the shift
    // within the mask.
    if (list[i] == keyword) return std::uint64_t{1} << i;
  }
  return 0;
}

Shader* Shader::Resolve() {
  Shader* shader = this;
  // The depth limit ends a chain of fallbacks that loops. With a global maximum of 200, a shader
  // of lod 300 passes to its fallback, which draws if its own lod is at most 200.
  for (int depth = 0; shader && depth < 8; ++depth) {
    if (shader->lod() <= std::min(globalMaximumLOD, shader->maximumLOD)) return shader;
    const std::string& fallback = shader->Parsed().fallback;
    shader = fallback.empty() ? nullptr : Find(fallback).get();
  }
  return nullptr;
}

gpu::ShaderProgram* Shader::Program(int pass, std::uint64_t keywordMask) {
  gpu::ParsedShader& parsed = const_cast<gpu::ParsedShader&>(Parsed());
  if (pass < 0 || pass >= std::ssize(parsed.passes)) return nullptr;
  // Compiled programs belong to one graphics context. When its id changes they are dropped, and
  // failures are forgotten too, so each variant is built anew.
  if (parsed.context != gpu::contextId()) {
    parsed.programs.clear();
    parsed.failed.clear();
    parsed.context = gpu::contextId();
  }
  // Global keywords join the mask before the key is made, so switching one selects another
  // variant. Those the shader does not declare leave the mask alone and cost no extra program.
  for (std::size_t i = 0; i < parsed.keywords.size(); ++i) {
    if (State().globalKeywords.contains(parsed.keywords[i])) keywordMask |= std::uint64_t{1} << i;
  }
  const std::pair key(pass, keywordMask);
  if (const auto at = parsed.programs.find(key); at != parsed.programs.end()) return at->second.get();
  // A failed variant is not compiled again at every draw.
  if (parsed.failed.contains(key)) return nullptr;
  std::vector<std::string_view> defines;
  for (std::size_t i = 0; i < parsed.keywords.size(); ++i) {
    if (keywordMask & (std::uint64_t{1} << i)) defines.push_back(parsed.keywords[i]);
  }
  const gpu::ParsedPass& each = parsed.passes[pass];
  auto program = gpu::Build(name_, gpu::StageSource(parsed, each, true, defines),
                            gpu::StageSource(parsed, each, false, defines), each.state, parsed.defaults);
  if (!program) {
    parsed.failed.insert(key);
    isSupported_ = false;
    return nullptr;
  }
  return parsed.programs.emplace(key, std::move(program)).first->second.get();
}

}  // namespace wolf
