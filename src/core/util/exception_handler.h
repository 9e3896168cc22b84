#pragma once

#include <string_view>

namespace wolf {

// The framework's fault reports.
class ExceptionHandler {
 public:
  static void HandleNormalException(std::string_view info);  // Error log: a bundle that failed to load.
  static void HandleWorseException(std::string_view info);   // Error log: an unreadable manifest or table.
  static void HandleImpossible(std::string_view info);       // Error log: a broken invariant.
  static void HandleWarn(std::string_view info);             // Plain log.
};

}  // namespace wolf
