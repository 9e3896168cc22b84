// Prints the script API reference (docs/api.md) from the type table.
#include <cstdio>

#include "app/api_reference.h"

int main() {
  const std::string text = wolf::ScriptApiReference();
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0 : 1;
}
