/*
 * Fills the script table `Engine` by two routes. Describe() registers typed functions in the type
 * table, with lambdas adapting arguments and defaults, such as exit code 0 for Quit.
 * OpenEngineUtilities() adds raw Lua functions that inspect the stack themselves, because they
 * take values of different kinds.
 */
#include "engine/script/engine_table.h"

#include "engine/host/application.h"
#include "engine/scene/scene_object.h"
#include "engine/script/vm.h"
#include "engine/types/type_builder.h"

namespace wolf {

void EngineTable::Describe(TypeBuilder<EngineTable>& type) {
  type.Name("Engine")
      .Function("Destroy", &Destroy)
      .Function("DestroyImmediate", &DestroyImmediate)
      .Function("DontDestroyOnLoad", &DontDestroyOnLoad)
      .Function("Instantiate",
                [](Object& original, Transform* parent) { return Instantiate(&original, parent); })
      .Function("LogWarning", [](std::string_view text) { Log::Warning(text); })
      .Function("LogError", [](std::string_view text) { Log::Error(text); })
      .Function("Quit", [](std::optional<int> code) { Application::Quit(code.value_or(0)); });
}

void OpenEngineUtilities(lua_State* L) {
  script::PushNative(L, "Engine.IsAlive", [](lua_State* caller) {
    script::Box* box = script::ToBox(caller, 1);
    // Records and plain script values give false, as does a box whose object reference has become
    // empty.
    script::PushBool(caller, box && box->holdsObject() && box->ref());
    return 1;
  });
  script::SetField(L, "IsAlive");
  script::PushNative(L, "Engine.Is", [](lua_State* caller) {
    const TypeInfo& type = script::GetClass(caller, 2);
    // The two tests cover both kinds of boxed value, so one function serves object classes and
    // record types.
    script::PushBool(caller, script::IsObject(caller, 1, type) || script::IsRecord(caller, 1, type));
    return 1;
  });
  script::SetField(L, "Is");
  script::PushNative(L, "Engine.TypeName", [](lua_State* caller) {
    script::PushString(caller, script::TypeNameAt(caller, 1));
    return 1;
  });
  script::SetField(L, "TypeName");
}

}  // namespace wolf
