#include "core/util/exception_handler.h"

#include "engine/base/log.h"

namespace wolf {

void ExceptionHandler::HandleNormalException(std::string_view info) { Log::Error(info); }

void ExceptionHandler::HandleWorseException(std::string_view info) { Log::Error(info); }

void ExceptionHandler::HandleImpossible(std::string_view info) { Log::Error(info); }

void ExceptionHandler::HandleWarn(std::string_view info) { Log::Info(info); }

}  // namespace wolf
