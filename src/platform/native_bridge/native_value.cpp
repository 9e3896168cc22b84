#include "platform/native_bridge/native_value.h"

namespace wolf {
namespace {

template <class T>
const T* Arg(const NativeArgs& args, std::size_t index) {
  return index < args.size() ? std::get_if<T>(&args[index]) : nullptr;
}

[[noreturn]] void ThrowWrongArg(const NativeArgs& args, std::size_t index, std::string_view call,
                                std::string_view expected) {
  if (index >= args.size())
    throw Error("{} needs a {} as argument {}, and has none", call, expected, index + 1);
  throw Error("{} needs a {} as argument {}", call, expected, index + 1);
}

}  // namespace

const std::string& TextArg(const NativeArgs& args, std::size_t index, std::string_view call) {
  if (const auto* text = Arg<std::string>(args, index)) return *text;
  ThrowWrongArg(args, index, call, "string");
}

bool BoolArg(const NativeArgs& args, std::size_t index, std::string_view call) {
  if (const auto* flag = Arg<bool>(args, index)) return *flag;
  ThrowWrongArg(args, index, call, "boolean");
}

std::function<void()> FunctionArg(const NativeArgs& args, std::size_t index, std::string_view call) {
  if (index >= args.size() || std::holds_alternative<std::monostate>(args[index])) return {};
  if (const auto* function = Arg<std::function<void()>>(args, index)) return *function;
  ThrowWrongArg(args, index, call, "function");
}

}  // namespace wolf
