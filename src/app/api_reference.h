#pragma once

#include <string>

namespace wolf {

// What scripts see of every class in the type table, as Markdown: docs/api.md is this text.
std::string ScriptApiReference();

}  // namespace wolf
