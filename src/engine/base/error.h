#pragma once

#include <fmt/core.h>

#include <stdexcept>
#include <string>

namespace wolf {

// What our own code throws. The frame logs it and goes on; a script receives it as a Lua error.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(message) {}

  template <class First, class... Rest>
  Error(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest)
      : std::runtime_error(fmt::vformat(format, fmt::make_format_args(first, rest...))) {}
};

}  // namespace wolf
