/*
 * Makes the files that start-up reads besides the content bundles: enciphered scripts, the macro
 * file, the channel text, and two bundles of one asset each, the sprite table and the manifest.
 * The manifest comes last, because it hashes and measures the finished bundle and script files it
 * is given. It also follows the dependency lists in the project, so the content check must have
 * filled them before. Paths and manifest entries share one naming helper, which keeps them in
 * step.
 */
#include "pack/framework_files.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "core/startup/app_config.h"
#include "core/startup/atlas_relative.h"
#include "core/util/asset_bundle_path_define.h"
#include "core/util/custom_cryptograph.h"
#include "core/util/tamrel_alg.h"
#include "engine/base/build_settings.h"
#include "engine/base/files.h"
#include "engine/codec/codec.h"
#include "engine/script/lua.h"
#include "engine/types/convert.h"

namespace wolf::pack {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kScriptFolder = "scripts";
constexpr std::string_view kScriptSuffix = ".lua";
constexpr std::string_view kMacroSource = "macro.lua";

// The layout of every script file: gzip, then the repeating-key XOR.
Bytes Encipher(std::string_view source, std::string_view key) {
  // Compression has to come first, since the XOR hides the repetition that gzip feeds on. A reader
  // undoes the two in reverse, so the order is part of the file format.
  Bytes bytes = codec::Gzip(AsBytes(source));
  CustomCryptograph::Encrypt(bytes, key);
  return bytes;
}

// Only loads the chunk and never runs it, so the state needs no libraries. The "@" makes Lua
// report the chunk as a file name, giving messages such as "scripts/ui/main.lua: main.lua:3: ...".
void CheckCompiles(const std::string& source, const fs::path& file) {
  const std::unique_ptr<lua_State, void (*)(lua_State*)> state(luaL_newstate(), lua_close);
  const std::string chunk = "@" + file.filename().string();
  if (luaL_loadbuffer(state.get(), source.data(), source.size(), chunk.c_str()) != 0)
    throw Error("{}: {}", file.string(), lua_tostring(state.get(), -1));
}

Data StringList(const std::vector<std::string>& texts) { return Data::List({texts.begin(), texts.end()}); }

Data NumberList(const std::vector<int>& numbers) { return Data::List({numbers.begin(), numbers.end()}); }

// The bundle itself, then everything that it needs at any depth, in order of name.
std::vector<std::string> NeededBundles(const Project& project, const std::string& bundle) {
  // Doubles as the visited set, so bundles that need each other do not loop. If a needs b, and b
  // needs a and c, the result for a is a, b, c.
  std::set<std::string> needed;
  std::vector<std::string> open{bundle};
  while (!open.empty()) {
    const std::string next = open.back();
    open.pop_back();
    const auto found = project.bundles.find(next);
    // A packed bundle that is not one of the project's has no dependencies to follow, and its list
    // is just itself.
    if (found == project.bundles.end()) continue;
    for (const std::string& used : found->second.dependencies) {
      if (used != bundle && needed.insert(used).second) open.push_back(used);
    }
  }
  std::vector<std::string> list{bundle};
  list.insert(list.end(), needed.begin(), needed.end());
  return list;
}

bool IsLuaName(std::string_view name) {
  static const std::set<std::string_view> kKeywords{
      "and",   "break", "do",  "else", "elseif", "end",    "false", "for",  "function", "if",   "in",
      "local", "nil",   "not", "or",   "repeat", "return", "then",  "true", "until",    "while"};
  // The cast matters: isalpha and isdigit are undefined for a negative char, which a byte above
  // 0x7f can be.
  const auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; };
  const auto letterOrDigit = [&](char c) { return letter(c) || std::isdigit(static_cast<unsigned char>(c)); };
  return !name.empty() && letter(name[0]) && std::ranges::all_of(name, letterOrDigit) &&
         !kKeywords.contains(name);
}

// A Lua string literal that reads back as exactly `text`, whatever bytes it holds.
std::string LuaString(std::string_view text) {
  std::string literal = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Always three digits, because Lua reads up to three after a backslash: a newline followed by
    // "1" becomes \0101, while \101 would be the letter "e".
    if (byte < 0x20 || byte >= 0x7f || c == '"' || c == '\\') {
      literal += fmt::format("\\{:03d}", byte);
    } else {
      literal += c;
    }
  }
  return literal + "\"";
}

// "major.minor.build", each a whole decimal number.
void CheckVersion(std::string_view version) {
  int parts = 0;
  // The bound is inclusive so that a trailing dot gives one more, empty part: "1.2." is refused on
  // its third part, and an empty version on its first. "1.20.3" gives "1", "20", "3" and ends with
  // parts at 3.
  for (std::size_t start = 0; start <= version.size(); ++parts) {
    const std::size_t dot = std::min(version.find('.', start), version.size());
    const std::string_view part = version.substr(start, dot - start);
    // Nine digits at most keep each number within a 32-bit int. Setting 99 spoils the count for
    // good, since it only grows from there.
    if (part.empty() || part.size() > 9 ||
        !std::ranges::all_of(part, [](char c) { return c >= '0' && c <= '9'; }))
      parts = 99;
    start = dot + 1;
  }
  if (parts != 3) throw Error("the content version '{}' is not major.minor.build in whole numbers", version);
}

std::string FileName(std::string_view plainName, std::string_view extension) {
  return TamrelALG::EncodeHexString(plainName) + std::string(extension);
}

// The bundle and its one asset share the name, and the dependency list stays empty.
BundleContent SingleAsset(std::string_view name, Data asset) {
  BundleContent bundle;
  bundle.name = name;
  bundle.assets.emplace(std::string(name), std::move(asset));
  return bundle;
}

}  // namespace

std::map<std::string, Bytes> ScriptFiles(const Project& project) {
  std::map<std::string, Bytes> scripts;
  for (const auto& [relative, file] : project.Files(kScriptFolder)) {
    if (!relative.ends_with(kScriptSuffix)) throw Error("{}: a script must end in .lua", file.string());
    std::string module = relative.substr(0, relative.size() - kScriptSuffix.size());
    std::ranges::replace(module, '/', '.');
    const std::string source = ReadTextFile(file);
    // The source is compiled only as a test; the text itself is what gets enciphered.
    CheckCompiles(source, file);
    scripts.emplace(std::move(module), Encipher(source, build_settings::kScriptKey));
  }
  return scripts;
}

// The same hex name as the script's file, but without the ".bytes" extension.
std::string ScriptResourceName(std::string_view module) { return TamrelALG::EncodeHexString(module); }

Bytes MacroFile(const Project& project, const std::vector<std::pair<std::string, std::string>>& settings) {
  // Optional, to tell a missing file from an empty one: an empty macro.lua still gives an
  // enciphered file, while no file and no settings give no bytes.
  std::optional<std::string> source;
  for (const fs::path& folder : project.folders) {
    const fs::path file = folder / kMacroSource;
    if (!fs::exists(file)) continue;
    source = ReadTextFile(file);
    // Compiled alone first, so that an error in the authored file is reported under its full path.
    CheckCompiles(*source, file);
    break;
  }
  if (!source && settings.empty()) return {};
  std::string macro = source.value_or("");
  // Without the line break, a last line such as "-- end" would swallow the first setting as part
  // of the comment.
  if (!settings.empty() && !macro.empty() && !macro.ends_with('\n')) macro += '\n';
  for (const auto& [name, value] : settings) {
    if (!IsLuaName(name)) throw Error("the macro setting '{}' is no Lua name", name);
    // Settings follow the authored text, so they override globals of the same name that it
    // assigns, and the last of two equal settings wins.
    macro += fmt::format("{} = {}\n", name, LuaString(value));
  }
  // The joined text can fail where the file alone did not: a macro.lua that ends in a return
  // statement allows no assignment after it.
  CheckCompiles(macro, kMacroSource);
  return Encipher(macro, build_settings::kMacroKey);
}

std::string ChannelFile(const Project& project) {
  nlohmann::json channel = nlohmann::json::object();
  // Without the setting the object stays empty and the file is "{}" with a line break.
  if (const Data& named = project.settings["channel"]; !named.isNil()) channel["channel"] = named.AsString();
  return channel.dump() + "\n";
}

BundleContent AtlasTable(const Project& project) {
  // Parallel lists: the sprite at an index is found in the bundle at the same index of the other.
  // The second list holds bundle names, not texture names.
  std::vector<std::string> sprites;
  std::vector<std::string> atlases;
  for (const auto& [name, bundle] : project.bundles) {
    for (const auto& [asset, data] : bundle.assets) {
      if (data["$type"] != Data("Sprite")) continue;
      sprites.push_back(asset);
      atlases.push_back(name);
    }
  }
  return SingleAsset(AtlasRelative::kAssetName, Data::Table({{"$type", "AtlasRelative"},
                                                             {"sprites", StringList(sprites)},
                                                             {"atlasName", StringList(atlases)}}));
}

BundleContent Manifest(const Project& project, const std::map<std::string, Bytes>& bundleFiles,
                       const std::map<std::string, Bytes>& scriptFiles, std::string_view version) {
  // A bundle's position here is its index in the manifest. The lists below are filled in the same
  // order, so entry i of each describes the same bundle.
  std::vector<std::string> names;
  names.reserve(bundleFiles.size());
  for (const auto& entry : bundleFiles) names.push_back(entry.first);
  AppConfigABDepends lists;
  Data info = Data::List();
  for (const auto& [name, bytes] : bundleFiles) {
    // Taken over the encoded file, so any later change to its bytes makes the manifest stale.
    const std::string md5 = codec::Md5Hex(bytes);
    lists.abs.push_back(FileName(name, ".ab"));
    lists.md5.push_back(md5);
    lists.md5ForCheck.push_back(md5);
    lists.sizes.push_back(static_cast<int>(bytes.size()));
    std::vector<int> depend;
    // The bundle's own index comes first, then the others by name. With common, icons and main
    // packed, where main needs icons and icons needs common, main gets 2, 0, 1.
    for (const std::string& needed : NeededBundles(project, name)) {
      const auto at = std::ranges::find(names, needed);
      // An index cannot express a bundle that is left out, so the pack fails here.
      if (at == names.end()) throw Error("the bundle '{}' needs '{}', which is not packed", name, needed);
      depend.push_back(static_cast<int>(at - names.begin()));
    }
    info.Add(Data::Table({{"depend", NumberList(depend)}}));
  }
  for (const auto& [module, bytes] : scriptFiles) {
    lists.luas.push_back(FileName(module, ".bytes"));
    lists.luaMd5s.push_back(codec::Md5Hex(bytes));
    lists.luaSizes.push_back(static_cast<int>(bytes.size()));
  }
  const Data depends = Data::Table({{"abs", StringList(lists.abs)},
                                    {"md5", StringList(lists.md5)},
                                    {"md5ForCheck", StringList(lists.md5ForCheck)},
                                    {"sizes", NumberList(lists.sizes)},
                                    {"info", info},
                                    {"luas", StringList(lists.luas)},
                                    {"luaMd5s", StringList(lists.luaMd5s)},
                                    {"luaSizes", NumberList(lists.luaSizes)}});
  // A setting that is absent gives an empty list.
  const auto list = [&](std::string_view field) {
    return StringList(ReadValue(project.settings[field], std::vector<std::string>()));
  };
  const Data& authored = project.settings["version"];
  // An empty argument counts as not given. The check below covers the result whichever source it
  // came from.
  const std::string chosen = !version.empty()   ? std::string(version)
                             : authored.isNil() ? std::string(build_settings::kVersion)
                                                : authored.AsString();
  CheckVersion(chosen);
  return SingleAsset(AppConfig::configAssetName, Data::Table({{"$type", "AppConfig"},
                                                              {"version", chosen},
                                                              {"allMediators", list("mediators")},
                                                              {"allLuaConfig", list("luaConfigs")},
                                                              {"depends", depends}}));
}

// The folder name is hex too, and the last part equals the bundle's entry in the manifest's "abs"
// list.
fs::path BundlePath(std::string_view bundle) {
  return fs::path(TamrelALG::EncodeHexString(AssetBundlePathDefine::platform)) / FileName(bundle, ".ab");
}

// Matches the module's entry in the manifest's "luas" list in the same way.
fs::path ScriptPath(std::string_view module) {
  return fs::path(TamrelALG::EncodeHexString(AssetBundlePathDefine::platform)) / FileName(module, ".bytes");
}

}  // namespace wolf::pack
