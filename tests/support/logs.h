#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/log.h"

// Every test fails on a warning or an error that it does not take from the log.
namespace wolf::test {

// Removes the lines of that level that contain `text`, and returns them.
std::vector<std::string> TakeLog(LogLevel level, std::string_view text = {});

inline int TakeInfos(std::string_view text) { return TakeLog(LogLevel::kInfo, text).size(); }
inline int TakeWarnings(std::string_view text) { return TakeLog(LogLevel::kWarning, text).size(); }
inline int TakeErrors(std::string_view text) { return TakeLog(LogLevel::kError, text).size(); }

}  // namespace wolf::test
