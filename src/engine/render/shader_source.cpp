/*
 * Turns the text of a shader file into passes, states and settings, and puts together the GLSL
 * handed to the compiler for each stage. ParseShader walks the lines once, with a current section
 * that decides where plain text and state directives go; Words splits a line and ReadState handles
 * the directives that set pass state. StageSource later joins the engine's preludes with the
 * stored sections. The two share one rule: each section remembers the file line it starts on and
 * keeps a line for every line read, so compiler messages point into the file.
 */
#include "engine/render/shader_source.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "engine/base/error.h"

namespace wolf::gpu {

namespace {

// What every stage starts with. Uniforms that both stages declare must agree in precision: all are high.
constexpr std::string_view kCommonPrelude = R"(precision highp float;
uniform vec3 wp_CameraPosition;
uniform vec3 wp_LightDirection;
uniform vec3 wp_LightColor;
uniform vec3 wp_AmbientColor;
uniform vec3 wp_FogColor;
uniform vec4 wp_FogParams;
uniform vec4 wp_Time;
uniform vec4 wp_ScreenParams;
uniform mat4 wp_ObjectToWorld;
uniform mat4 wp_MatrixVP;
vec3 wp_Lighting(vec3 worldNormal) {
  return wp_AmbientColor + wp_LightColor * max(dot(normalize(worldNormal), wp_LightDirection), 0.0);
}
float wp_FogFactor(vec3 worldPosition) {
  float distance = length(worldPosition - wp_CameraPosition);
  if (wp_FogParams.w < 0.5) return 1.0;
  if (wp_FogParams.w < 1.5) return clamp((wp_FogParams.y - distance) / max(wp_FogParams.y - wp_FogParams.x, 1e-4), 0.0, 1.0);
  return clamp(exp(-wp_FogParams.z * distance), 0.0, 1.0);
}
vec3 wp_ApplyFog(vec3 color, float fogFactor) { return mix(wp_FogColor, color, fogFactor); }
uniform mat4 wp_ShadowMatrix;
// Where a world position falls in the ground shadows; cheapest computed per vertex.
vec3 wp_ShadowCoord(vec3 worldPosition) { return (wp_ShadowMatrix * vec4(worldPosition, 1.0)).xyz; }
)";

// Vertex stages only. Defining VARYING here as out, and in the fragment prelude as in, lets one
// declaration in the shared text serve both stages.
constexpr std::string_view kVertexPrelude = R"(in vec3 a_position;
in vec3 a_normal;
in vec4 a_color;
in vec2 a_uv0;
in vec2 a_uv1;
in vec4 a_uv2;
#define VARYING out
vec4 wp_ObjectToClip(vec3 position) { return wp_MatrixVP * (wp_ObjectToWorld * vec4(position, 1.0)); }
)";

// Outside the shadow map's 0 to 1 square, or away from the ground, the shadow function returns 1
// before it samples. At a height of 0.05 or less the shadow has its full strength; by 0.3 it has
// faded out.
constexpr std::string_view kFragmentPrelude = R"(#define VARYING in
out vec4 wp_FragColor;
uniform sampler2D wp_ShadowMap;
uniform float wp_ShadowStrength;
// How much light the ground shadows leave at a shadow coordinate (see wp_ShadowCoord): 1 is unshadowed.
float wp_GroundShadowAt(vec3 coord) {
  // coord.z is the height above the ground: only what lies on it receives the shadows.
  float onGround = 1.0 - smoothstep(0.05, 0.3, abs(coord.z));
  if (wp_ShadowStrength <= 0.0 || onGround <= 0.0 || coord.x <= 0.0 || coord.y <= 0.0 || coord.x >= 1.0 ||
      coord.y >= 1.0)
    return 1.0;
  return 1.0 - wp_ShadowStrength * onGround * texture(wp_ShadowMap, coord.xy).a;
}
float wp_GroundShadow(vec3 worldPosition) { return wp_GroundShadowAt(wp_ShadowCoord(worldPosition)); }
)";

// Splits a line at blanks, tabs and carriage returns, so files with Windows line ends read the
// same. The words are views into the given text and die with it or when it changes.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  while (true) {
    const std::size_t start = text.find_first_not_of(" \t\r");
    if (start == std::string_view::npos) break;
    text.remove_prefix(start);
    // A comment ends the line only where a word would begin: "off // note" gives one word, while
    // "a//b" stays whole.
    if (text.starts_with("//")) break;
    // The last word has no blank after it; npos is then cut down to the length of the text.
    const std::size_t end = std::min(text.find_first_of(" \t\r"), text.size());
    words.push_back(text.substr(0, end));
    text.remove_prefix(end);
  }
  return words;
}

// Names are matched exactly, with case. An unknown one throws, and ParseShader adds the line
// number to the message.
GLenum BlendFactor(std::string_view word) {
  static const std::pair<std::string_view, GLenum> kFactors[] = {
      {"One", GL_ONE},
      {"Zero", GL_ZERO},
      {"SrcAlpha", GL_SRC_ALPHA},
      {"OneMinusSrcAlpha", GL_ONE_MINUS_SRC_ALPHA},
      {"DstAlpha", GL_DST_ALPHA},
      {"OneMinusDstAlpha", GL_ONE_MINUS_DST_ALPHA},
      {"SrcColor", GL_SRC_COLOR},
      {"OneMinusSrcColor", GL_ONE_MINUS_SRC_COLOR},
      {"DstColor", GL_DST_COLOR},
      {"OneMinusDstColor", GL_ONE_MINUS_DST_COLOR}};
  for (const auto& [name, factor] : kFactors) {
    if (name == word) return factor;
  }
  throw Error("'{}' is no blend factor", word);
}

GLenum DepthTest(std::string_view word) {
  static const std::pair<std::string_view, GLenum> kTests[] = {
      {"Less", GL_LESS},       {"LEqual", GL_LEQUAL},     {"Equal", GL_EQUAL},   {"GEqual", GL_GEQUAL},
      {"Greater", GL_GREATER}, {"NotEqual", GL_NOTEQUAL}, {"Always", GL_ALWAYS}, {"Never", GL_NEVER}};
  for (const auto& [name, test] : kTests) {
    if (name == word) return test;
  }
  throw Error("'{}' is no depth test", word);
}

int Queue(std::string_view word) {
  static const std::pair<std::string_view, int> kQueues[] = {{"Background", RenderQueue::kBackground},
                                                             {"Geometry", RenderQueue::kGeometry},
                                                             {"AlphaTest", RenderQueue::kAlphaTest},
                                                             {"Transparent", RenderQueue::kTransparent},
                                                             {"Overlay", RenderQueue::kOverlay}};
  for (const auto& [name, queue] : kQueues) {
    if (name == word) return queue;
  }
  // Any other word must start with a number, so a queue between the named ones can be given, such
  // as 2460 to draw just after AlphaTest.
  int queue = 0;
  if (std::from_chars(word.data(), word.data() + word.size(), queue).ec != std::errc())
    throw Error("'{}' is no render queue", word);
  return queue;
}

bool OnOff(std::string_view word) {
  if (word == "on") return true;
  if (word == "off") return false;
  throw Error("expected on or off, not '{}'", word);
}

// One state directive, for a pass or for every pass.
bool ReadState(const std::vector<std::string_view>& words, PassState& state) {
  const std::string_view what = words[1];
  const auto need = [&](std::size_t count) {
    if (words.size() != count + 2) throw Error("#pragma {} takes {} value(s)", what, count);
  };
  if (what == "blend") {
    // "off" is the one form of blend with a single value, so it is handled before two values are
    // demanded. The factors keep their old values, unused while blend is false.
    if (words.size() == 3 && words[2] == "off") {
      state.blend = false;
      return true;
    }
    need(2);
    state.blend = true;
    state.blendSource = BlendFactor(words[2]);
    state.blendDestination = BlendFactor(words[3]);
  } else if (what == "zwrite") {
    need(1);
    state.depthWrite = OnOff(words[2]);
  } else if (what == "ztest") {
    need(1);
    state.depthTest = DepthTest(words[2]);
  } else if (what == "cull") {
    need(1);
    if (words[2] == "back")
      state.cull = GL_BACK;
    else if (words[2] == "front")
      state.cull = GL_FRONT;
    else if (words[2] == "off")
      state.cull = GL_NONE;
    else
      throw Error("cull takes back, front or off, not '{}'", words[2]);
  } else {
    return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<ParsedShader> ParseShader(const std::string& source) {
  auto parsed = std::make_unique<ParsedShader>();
  // State from before the first pass or stage. It is copied into each pass as that pass is
  // created, and cannot change afterwards, because the section never goes back to kCommon.
  PassState shared;
  enum class Section { kCommon, kPassCommon, kVertex, kFragment } section = Section::kCommon;
  std::istringstream lines(source);
  int number = 0;
  bool implicitPass = false;  // Stages before the first #pass serve every pass that lacks its own.
  // Gives the pass being read, and creates one when a stage comes before any #pass, which is how a
  // file without #pass gets its single pass.
  const auto pass = [&]() -> ParsedPass& {
    if (parsed->passes.empty()) {
      parsed->passes.push_back({.state = shared});
      implicitPass = true;
    }
    return parsed->passes.back();
  };
  std::string line;
  while (std::getline(lines, line)) {
    ++number;
    // These words are views into line, so line may be cleared only once they have been used.
    const auto words = Words(line);
    try {
      if (!words.empty() && words[0] == "#pass") {
        parsed->passes.push_back({.name = words.size() > 1 ? std::string(words[1]) : "",
                                  .state = shared,
                                  .commonLine = number + 1});
        section = Section::kPassCommon;
        continue;
      }
      if (!words.empty() && (words[0] == "#vertex" || words[0] == "#fragment")) {
        const bool isVertex = words[0] == "#vertex";
        section = isVertex ? Section::kVertex : Section::kFragment;
        (isVertex ? pass().vertexLine : pass().fragmentLine) = number + 1;
        continue;
      }
      if (words.size() >= 2 && words[0] == "#pragma") {
        // In the common part a state directive sets the default for all passes; later it changes
        // the current pass alone. Queue, lod, fallback, defaults and keywords belong to the whole
        // file wherever they stand.
        PassState& state = section == Section::kCommon ? shared : pass().state;
        if (ReadState(words, state)) {
          line.clear();
        } else if (words[1] == "queue" && words.size() == 3) {
          parsed->queue = Queue(words[2]);
          line.clear();
        } else if (words[1] == "lod" && words.size() == 3) {
          if (std::from_chars(words[2].data(), words[2].data() + words[2].size(), parsed->lod).ec !=
              std::errc())
            throw Error("'{}' is no level of detail", words[2]);
          line.clear();
        } else if (words[1] == "fallback" && words.size() == 3) {
          parsed->fallback = words[2];
          line.clear();
        } else if (words[1] == "default" && words.size() >= 3) {
          // A texture takes white or black; a number or vector up to four numbers.
          Vector4 value(0);
          if (words.size() == 4 && words[3] == "white")
            value = Vector4(1);
          else if (words.size() == 4 && words[3] == "black")
            value = Vector4(0);
          else if (words.size() > 7)
            throw Error("a default has at most four numbers");
          else {
            for (std::size_t i = 3; i < words.size(); ++i) {
              if (std::from_chars(words[i].data(), words[i].data() + words[i].size(),
                                  value[static_cast<int>(i - 3)])
                      .ec != std::errc())
                throw Error("'{}' is no number", words[i]);
            }
          }
          parsed->defaults.emplace_back(words[2], value);
          line.clear();
        } else if (words[1] == "keywords") {
          for (std::size_t i = 2; i < words.size(); ++i) parsed->keywords.emplace_back(words[i]);
          // Several keywords lines add up. The limit comes from the variant mask, a 64-bit number
          // with one bit per keyword.
          if (parsed->keywords.size() > 64) throw Error("a shader has at most 64 keywords");
          line.clear();
        }
      }
    } catch (const std::exception& error) {
      throw Error("line {}: {}", number, error.what());
    }
    std::string& into = section == Section::kCommon       ? parsed->common
                        : section == Section::kPassCommon ? pass().common
                        : section == Section::kVertex     ? pass().vertex
                                                          : pass().fragment;
    // The newline that getline removed is put back, so every stored line, cleared or not, counts
    // as one.
    into += line;
    into += '\n';
  }
  // Once real passes follow, the implicit pass is only a store of stages: it is removed, and its
  // stages fill the gaps of the others. With a common #vertex and two passes that hold just a
  // #fragment, two complete passes remain.
  if (implicitPass && parsed->passes.size() > 1) {
    // A copy, since erasing the front element destroys the original.
    const ParsedPass first = parsed->passes.front();
    parsed->passes.erase(parsed->passes.begin());
    for (auto& each : parsed->passes) {
      if (each.vertex.empty()) {
        each.vertex = first.vertex;
        // The line number travels with the text, so errors in a borrowed stage still point to
        // where it was written.
        each.vertexLine = first.vertexLine;
      }
      if (each.fragment.empty()) {
        each.fragment = first.fragment;
        each.fragmentLine = first.fragmentLine;
      }
    }
  }
  if (parsed->passes.empty()) throw Error("it has no #vertex and #fragment");
  // Checked after the gaps are filled, as a pass may rightly lack a stage of its own until then.
  for (const auto& each : parsed->passes) {
    if (each.vertex.empty() || each.fragment.empty())
      throw Error("pass '{}' needs both #vertex and #fragment", each.name);
  }
  return parsed;
}

std::string StageSource(const ParsedShader& parsed, const ParsedPass& pass, bool isVertex,
                        const std::vector<std::string_view>& defines) {
  // GLSL ES demands the version on the very first line, so even the defines come after it. They
  // precede the prelude and the file's text, where #ifdef can then see them.
  std::string text = "#version 300 es\n";
  for (const std::string_view define : defines) text += fmt::format("#define {} 1\n", define);
  text += kCommonPrelude;
  text += isVertex ? kVertexPrelude : kFragmentPrelude;
  // GLSL ES numbers the line after "#line N" as N.
  text += fmt::format("#line {}\n{}", parsed.commonLine, parsed.common);
  // Each section gets its own #line, because directives and other stages lie between them in the
  // file.
  text += fmt::format("#line {}\n{}", pass.commonLine, pass.common);
  text += fmt::format("#line {}\n{}", isVertex ? pass.vertexLine : pass.fragmentLine,
                      isVertex ? pass.vertex : pass.fragment);
  return text;
}

}  // namespace wolf::gpu
