#pragma once

#include "engine/types/type_info.h"

namespace wolf {

// The free functions of the script table `Engine`.
struct EngineTable {
  static void Describe(TypeBuilder<EngineTable>& type);
};

// Adds IsAlive(value), Is(value, class) and TypeName(value) to the table on top of the stack. Unlike
// other functions they accept destroyed objects.
void OpenEngineUtilities(lua_State* L);

}  // namespace wolf
