#include "core/util/orvik_sql.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>

#include "core/util/custom_cryptograph.h"
#include "core/util/quick_acess_utils.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/host/application.h"

namespace wolf {
namespace {

using Json = nlohmann::json;

constexpr const char* kPathMember = "__path";
constexpr int kMaxDepth = Data::kMaxDepth;

Data FromJson(const Json& json, int depth = 0) {
  if (depth > kMaxDepth) throw Error("the table nests too deeply");
  switch (json.type()) {
    case Json::value_t::object: {
      Data table = Data::Table();
      for (const auto& [key, value] : json.items()) table.Set(key, FromJson(value, depth + 1));
      return table;
    }
    case Json::value_t::array: {
      Data list = Data::List();
      for (const Json& item : json) list.Add(FromJson(item, depth + 1));
      return list;
    }
    case Json::value_t::string:
      return Data(json.get<std::string>());
    case Json::value_t::boolean:
      return Data(json.get<bool>());
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return Data(json.get<double>());
    default:
      return Data();
  }
}

Json ToJson(const Data& data) {
  switch (data.kind()) {
    case Data::Kind::kBool:
      return data.AsBool();
    case Data::Kind::kNumber: {
      const double number = data.AsNumber();
      if (std::trunc(number) == number && std::fabs(number) < 0x1p63)
        return static_cast<std::int64_t>(number);
      return number;
    }
    case Data::Kind::kString:
      return data.AsString();
    case Data::Kind::kTable: {
      if (data.fields().empty() && !data.items().empty()) {
        Json list = Json::array();
        for (const Data& item : data.items()) list.push_back(ToJson(item));
        return list;
      }
      Json object = Json::object();
      for (std::size_t i = 0; i < data.items().size(); ++i)
        object[std::to_string(i + 1)] = ToJson(data.items()[i]);
      for (const auto& [key, value] : data.fields()) object[key] = ToJson(value);
      return object;
    }
    default:
      return nullptr;
  }
}

// The table in a file, or nothing for a missing or unreadable one.
std::optional<Data> ReadTable(const std::string& path) {
  try {
    if (!std::filesystem::is_regular_file(path)) return std::nullopt;
    const std::string text = CustomCryptograph::Decrypt(ReadTextFile(path), OrvikSQL::password);
    Data table = FromJson(Json::parse(text));
    if (!table.isTable() || !table.items().empty()) return std::nullopt;
    return table;
  } catch (const std::exception&) {
    return std::nullopt;  // Unreadable tables start empty, as a first run does.
  }
}

}  // namespace

std::map<std::string, Data>& OrvikSQL::map() {
  static std::map<std::string, Data> tables;
  return tables;
}

const std::string& OrvikSQL::rootPath() {
  static const std::string path = [] {
    std::string root = Application::saveFolder() + "/orvik_sql/" + std::string(version) + "/";
    QuickAcessUtils::CheckDirectory(root, false);
    return root;
  }();
  return path;
}

std::string OrvikSQL::GetTablePath(const std::string& key) { return rootPath() + key + ".dat"; }

Data& OrvikSQL::GetTable(const std::string& key) {
  const std::string path = GetTablePath(key);
  if (const auto cached = map().find(path); cached != map().end()) return cached->second;
  Data table = ReadTable(path).value_or(Data::Table());
  table.Set(kPathMember, path);
  return map().insert_or_assign(path, std::move(table)).first->second;
}

void OrvikSQL::SaveTable(const Data& table) {
  Guarded([&] {
    const Data& path = table[kPathMember];
    if (!path.isString()) throw Error("a table of the store needs its \"{}\"", kPathMember);
    const std::string text = ToJson(table).dump(-1, ' ', false, Json::error_handler_t::replace);
    WriteFileAtomically(path.AsString(), AsBytes(CustomCryptograph::Encrypt(text, password)));
  });
}

void OrvikSQL::DeleteTable(const std::string& key) {
  const std::string path = GetTablePath(key);
  map().erase(path);
  std::error_code failure;
  if (!std::filesystem::remove(path, failure) && failure)
    Log::Error("cannot delete {}: {}", path, failure.message());
}

}  // namespace wolf
