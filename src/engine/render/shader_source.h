#pragma once

// The shader file format, shared by the files of this folder alone: stages after #vertex and #fragment,
// passes after #pass, and #pragma directives for the pass state, queue, level of detail, fallback,
// defaults and keywords.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/gpu.h"
#include "engine/render/shader.h"

namespace wolf::gpu {

struct ParsedPass {
  std::string name;
  PassState state;
  std::string common, vertex, fragment;
  int commonLine = 1, vertexLine = 1, fragmentLine = 1;
};

struct ParsedShader {
  int queue = RenderQueue::kGeometry;
  int lod = 0;
  std::string fallback;
  std::vector<std::string> keywords;
  std::vector<std::pair<std::string, Vector4>> defaults;
  std::string common;
  int commonLine = 1;
  std::vector<ParsedPass> passes;
  std::map<std::pair<int, std::uint64_t>, std::unique_ptr<ShaderProgram>> programs;
  std::set<std::pair<int, std::uint64_t>> failed;
  std::uint32_t context = 0;
};

// Throws an Error that names the line of a directive it cannot read, or the pass that lacks a stage.
std::unique_ptr<ParsedShader> ParseShader(const std::string& source);
// The whole source of one stage of a pass: the defines, the engine's prelude, then the file's sections,
// numbered as the file numbers them.
std::string StageSource(const ParsedShader& parsed, const ParsedPass& pass, bool isVertex,
                        const std::vector<std::string_view>& defines);

}  // namespace wolf::gpu
