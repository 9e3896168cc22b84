#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/random.h"
#include "engine/types/type_info.h"

namespace wolf {

// Hex names: the file-name form of every logical name (bundles, script modules, "android").
class TamrelALG {
 public:
  static void Describe(TypeBuilder<TamrelALG>& type);

  // Each UTF-16 unit of `text` as lowercase hex, at least two digits: "a.b" gives "612e62", U+4E2D "4e2d".
  static std::string EncodeHexString(std::string_view text);
  // One character per pair of hex digits, either case. Throws for an odd length or a non-hex digit.
  static std::string DecodeHexString(std::string_view hex);

  // Any element, drawn uniformly; nothing for an empty list.
  template <class T>
  static std::optional<T> GetRandom(const std::vector<T>& list) {
    if (list.empty()) return std::nullopt;
    return list[Random::Range(0, static_cast<int>(list.size()))];
  }
};

}  // namespace wolf
