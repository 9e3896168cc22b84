// Every script-visible member of every class, called with wrong, extreme and destroyed arguments. A Lua
// error is the right answer to all of them; a crash, a hang or a sanitizer report is a fault.
#include <limits>
#include <set>

#include "engine/assets/bundle.h"
#include "engine/host/application.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/script/lua.h"
#include "engine/script/stack.h"
#include "engine/types/type_info.h"
#include "gameplay/levels/battle_ctrl.h"
#include "gameplay/levels/joy_stick.h"
#include "gameplay/levels/sneak_ctrl.h"
#include "gameplay/panels/start_panels.h"
#include "robust/isolation.h"
#include "support/engine_test.h"

namespace wolf::test {
namespace {

// Values that no member should mistake for good ones, nil aside (the attacks add it). No string names
// a path outside the working folder: some members delete what they are given.
constexpr std::string_view kHostileValues = R"(
  local values = {
    false, true, 0, 1, -1, 0.5, -0.0, 0/0, math.huge, -math.huge, 2^31, -2^31 - 1, 2^32, 2^53, 2^63,
    -2^63, 1e308, -1e308, 1e-320, "", "x", "x/y", "0", "-1", "nan", "localhost", "127.0.0.1:1",
    "http://127.0.0.1:1/x", "%s%s%n", "{}{0}{", "\0", "a\0b", "\255\254\237\160\128", "#ff00zz",
    string.rep("\226\130\172x", 25000), {}, {1, 2, 3}, {x = 1, [1] = "a"}, {{{{}}}}, {[0] = 1, [-1] = 2},
    {0/0}, function() end, function() error("boom") end, function() return 0/0 end,
    coroutine.create(function() end), io.stdout, Engine, Engine.SceneObject,
  }
  local looped = {}
  looped[1] = looped
  looped.self = looped
  values[#values + 1] = looped
  return values
)";

// The list of hostile values, under the registry key "hostile".
void MakeHostileValues(Interpreter& lua) {
  lua_State* L = lua.state();
  ASSERT_EQ(luaL_loadbuffer(L, kHostileValues.data(), kHostileValues.size(), "=hostile"), 0);
  lua_call(L, 0, 1);
  lua_setfield(L, LUA_REGISTRYINDEX, "hostile");
}

class ScriptSurfaceTest : public EngineTest {
 protected:
  static void SetUpTestSuite() { isolation = IsolateNetwork(); }

  // Relative paths that the calls write land in the scratch folder.
  ScriptSurfaceTest() {
    std::filesystem::create_directories(temp / "work");
    std::filesystem::current_path(temp / "work");
  }

  ~ScriptSurfaceTest() override { std::filesystem::current_path(startFolder_); }

  lua_State* L() { return lua().state(); }

  // Pushes the class table of `type`.
  void PushClass(const TypeInfo& type) {
    if (type.name == "Engine" || type.group == TypeGroup::kSystem) {
      lua_getglobal(L(), type.name.c_str());
    } else {
      lua_getglobal(L(), "Engine");
      lua_getfield(L(), -1, type.name.c_str());
      lua_remove(L(), -2);
    }
  }

  // A class that can be made without arguments and is a `type`: the type itself when it can be.
  static const TypeInfo* Concrete(const TypeInfo& type) {
    if (type.construct) return &type;
    for (const TypeInfo* other : AllTypes()) {
      if (other->construct && other->kind == TypeInfo::Kind::kObject && other->IsA(type)) return other;
    }
    return nullptr;
  }

  // One of the game's own bundles.
  static Ref<Bundle> OpenAnyBundle() {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Application::dataFolder())) {
      if (!entry.is_regular_file()) continue;
      if (Ref<Bundle> bundle = Bundle::Open(entry.path())) return bundle;
    }
    return nullptr;
  }

  // A new object that is a `type`, made without arguments, or null when none can be.
  Ref<Object> MakeObject(const TypeInfo& type) {
    Ref<Object> made;
    Guarded([&] {
      const TypeInfo* concrete = Concrete(type);
      if (&type == &TypeOf<Bundle>()) {
        made = OpenAnyBundle();
      } else if (type.IsA(TypeOf<SceneObject>())) {
        made = SceneObject::Create("attacked " + type.name);
      } else if (type.IsA(TypeOf<Transform>())) {
        const auto object = SceneObject::Create("attacked " + type.name);
        if (&type != &TypeOf<Transform>()) object->AddComponent(type);
        made = &object->transform();
      } else if (!concrete) {
        return;
      } else if (concrete->IsA(TypeOf<Component>())) {
        made = SceneObject::Create("attacked " + type.name)->AddComponent(*concrete);
      } else {
        made = Make(*concrete);
      }
    });
    Settle();
    return made;
  }

  // A new object that is a `type`: made without arguments, by its constructor, or by any member that
  // returns one; null when none of them gives one.
  Ref<Object> Obtain(const TypeInfo& type, int depth = 0) {
    if (Ref<Object> made = MakeObject(type)) return made;
    const int top = lua_gettop(L());
    Ref<Object> obtained;
    if (depth < 2 && (PushConstructed(type, depth) || PushProduced(type, depth)))
      obtained = &script::GetObject(L(), -1, type);
    lua_settop(L(), top);
    return obtained;
  }

  // Pushes a live object or a record of `type`, one object per class, made again once destroyed; nil
  // if none can be had.
  void PushLive(const TypeInfo& type, int depth = 0) {
    if (unobtainable_.contains(&type)) return lua_pushnil(L());
    if (type.kind == TypeInfo::Kind::kRecord) {
      lua_getfield(L(), LUA_REGISTRYINDEX, "records");
      lua_getfield(L(), -1, type.name.c_str());
      lua_remove(L(), -2);
      if (!lua_isnil(L(), -1)) return;
      lua_pop(L(), 1);
      if (depth < 2 && (PushConstructed(type, depth) || PushProduced(type, depth))) {
        lua_getfield(L(), LUA_REGISTRYINDEX, "records");
        lua_pushvalue(L(), -2);
        lua_setfield(L(), -2, type.name.c_str());
        lua_pop(L(), 1);
        return;
      }
    } else {
      if (!live_[&type]) live_[&type] = Obtain(type, depth);
      if (live_[&type]) return script::PushObject(L(), live_[&type]);
    }
    if (depth == 0) unobtainable_.insert(&type);
    lua_pushnil(L());
  }

  // Pushes a destroyed object of `type`, or nil.
  void PushDestroyed(const TypeInfo& type) {
    if (type.kind != TypeInfo::Kind::kObject) return lua_pushnil(L());
    const Ref<Object> object = Obtain(type);
    script::PushObject(L(), object);
    if (auto* component = Cast<Component>(object.get())) {
      DestroyImmediate(&component->object());
    } else {
      DestroyImmediate(object);
    }
  }

  // Calls the function below `arguments` values, keeping one result when it is a `type`.
  bool CallFor(const TypeInfo& type, int arguments) {
    const int top = lua_gettop(L()) - arguments - 1;
    if (lua_pcall(L(), arguments, 1, 0) == 0 &&
        (script::IsObject(L(), -1, type) || script::IsRecord(L(), -1, type)))
      return true;
    lua_settop(L(), top);
    return false;
  }

  // Pushes a `type` made by its constructor from plausible arguments.
  bool PushConstructed(const TypeInfo& type, int depth) {
    const Member* constructor = type.FindMember(kConstructorName, true);
    if (!constructor) return false;
    for (const Overload& overload : constructor->overloads) {
      PushClass(type);
      for (const ValueKind* parameter : overload.parameters) PushPlausible(*parameter, depth + 1);
      if (CallFor(type, static_cast<int>(overload.parameters.size()))) return true;
    }
    return false;
  }

  // Pushes a record whose constructor gets `number` for each number, or nil.
  void PushExtreme(const TypeInfo& type, double number) {
    const Member* constructor = type.FindMember(kConstructorName, true);
    for (const Overload& overload : constructor ? constructor->overloads : std::vector<Overload>()) {
      PushClass(type);
      for (const ValueKind* parameter : overload.parameters) {
        parameter->name() == "number" ? lua_pushnumber(L(), number) : PushPlausible(*parameter, 1);
      }
      if (CallFor(type, static_cast<int>(overload.parameters.size()))) return;
    }
    lua_pushnil(L());
  }

  // Pushes a `type` returned by any script member of any class, called with plausible arguments.
  bool PushProduced(const TypeInfo& type, int depth) {
    for (const TypeInfo* producer : AllTypes()) {
      if (!producer->isScriptVisible) continue;
      for (const Member* member : producer->members) {
        if (!(member->flags & kScript) || member->name == kConstructorName) continue;
        for (const Overload& overload : member->overloads) {
          if (!overload.result || TypeNamed(overload.result->name()) != &type) continue;
          luaL_loadstring(L(), "local target, name = ... return target[name](select(3, ...))");
          member->isStatic ? PushClass(*producer) : PushLive(*producer, depth + 1);
          lua_pushstring(L(), std::string(member->name).c_str());
          for (const ValueKind* parameter : overload.parameters) PushPlausible(*parameter, depth + 1);
          if (CallFor(type, static_cast<int>(overload.parameters.size()) + 2)) return true;
        }
      }
    }
    return false;
  }

  static const TypeInfo* TypeNamed(std::string name) {
    if (name.ends_with('?')) name.pop_back();
    return FindType(name);
  }

  // Pushes the value that a parameter most plausibly wants, or the first hostile one that it takes.
  void PushPlausible(const ValueKind& kind, int depth = 0) {
    const int top = lua_gettop(L());
    const auto fits = [&] {
      if (kind.matches(L(), -1)) return true;
      lua_settop(L(), top);
      return false;
    };
    if (const TypeInfo* type = TypeNamed(kind.name())) {
      if (type->kind != TypeInfo::Kind::kEnum) {
        PushLive(*type, depth);
        if (fits()) return;
      } else if (!type->values.empty()) {
        lua_pushinteger(L(), type->values.front().second);
        if (fits()) return;
      }
    }
    for (const char* source : {"return 1", "return 'x'", "return true", "return {}", "return function() end",
                               "return Engine.SceneObject", "return 'localhost'"}) {
      luaL_loadstring(L(), source);
      lua_call(L(), 0, 1);
      if (fits()) return;
    }
    lua_getfield(L(), LUA_REGISTRYINDEX, "hostile");
    for (int index = 1; index <= static_cast<int>(lua_objlen(L(), -1)); ++index) {
      lua_rawgeti(L(), top + 1, index);
      if (kind.matches(L(), -1)) {
        lua_remove(L(), top + 1);
        return;
      }
      lua_pop(L(), 1);
    }
    lua_settop(L(), top);
    lua_pushnil(L());
  }

  // Calls the function below `arguments` values with them, under the watchdog.
  void Call(const std::string& step, int arguments) {
    watchdog_.Enter(step);
    ++calls;
    if (lua_pcall(L(), arguments, 0, 0) != 0) {
      ++luaErrors;
      lua_pop(L(), 1);
    }
  }

  // Each parameter in turn takes every hostile value, a destroyed object and an object of another
  // class, while the others are plausible; then too few and too many arguments.
  void Attack(const TypeInfo& type, const Member& member, const Overload& overload) {
    const std::string where = fmt::format("{}.{}", type.name, member.name);
    const int count = static_cast<int>(overload.parameters.size());
    // Nil when there is no object to find the member on.
    const auto pushFunction = [&] {
      if (member.name == kConstructorName) return PushClass(type);  // The class table itself is called.
      luaL_loadstring(L(), "local target, name = ... return target[name]");
      member.isStatic ? PushClass(type) : PushLive(type);
      lua_pushstring(L(), std::string(member.name).c_str());
      if (lua_pcall(L(), 2, 1, 0) != 0 || !lua_isfunction(L(), -1)) {
        lua_pop(L(), 1);
        lua_pushnil(L());
        unreached.insert(where);
      }
    };
    const auto pushPlausible = [&](int from, int to) {
      for (int position = from; position < to; ++position) PushPlausible(*overload.parameters[position]);
    };
    std::vector<std::function<void()>> attacks;
    lua_getfield(L(), LUA_REGISTRYINDEX, "hostile");
    const int hostile = static_cast<int>(lua_objlen(L(), -1));
    lua_pop(L(), 1);
    for (int index = 0; index <= hostile; ++index) {
      attacks.emplace_back([&, index] {
        lua_getfield(L(), LUA_REGISTRYINDEX, "hostile");
        lua_rawgeti(L(), -1, index);  // 0 is nil.
        lua_remove(L(), -2);
      });
    }
    attacks.emplace_back([&] { PushLive(TypeOf<Transform>()); });
    const std::size_t general = attacks.size();
    for (int position = 0; position < count; ++position) {
      const TypeInfo* expected = TypeNamed(overload.parameters[position]->name());
      attacks.resize(general);
      if (expected && expected->kind == TypeInfo::Kind::kRecord) {
        for (const double extreme : {HUGE_VAL, -HUGE_VAL, 0.0, 65536.0})
          attacks.emplace_back([&, expected, extreme] { PushExtreme(*expected, extreme); });
      }
      expected ? PushDestroyed(*expected) : lua_pushnil(L());
      lua_setfield(L(), LUA_REGISTRYINDEX, "destroyed");
      for (std::size_t attack = 0; attack <= attacks.size(); ++attack) {
        pushFunction();
        if (lua_isnil(L(), -1)) return lua_pop(L(), 1);
        pushPlausible(0, position);
        if (attack < attacks.size()) {
          attacks[attack]();
        } else {
          lua_getfield(L(), LUA_REGISTRYINDEX, "destroyed");
        }
        pushPlausible(position + 1, count);
        Call(fmt::format("{} argument {} value {}", where, position + 1, attack), count);
        Settle();
      }
    }
    for (int given : {count, 0, count - 1, count + 1}) {
      if (given < 0) continue;
      pushFunction();
      if (lua_isnil(L(), -1)) return lua_pop(L(), 1);
      pushPlausible(0, std::min(given, count));
      for (int extra = count; extra < given; ++extra) lua_pushstring(L(), "x");
      const int errors = luaErrors;
      Call(fmt::format("{} with {} arguments", where, given), given);
      if (given == count && errors == luaErrors) ++plausibleCalls;
      Settle();
    }
  }

  // Reads a field or property, of a live and a destroyed object, and writes every hostile value to it.
  void Attack(const TypeInfo& type, const Member& member) {
    const std::string where = fmt::format("{}.{}", type.name, member.name);
    const std::string name(member.name);
    for (int owner = 0; owner < (member.isStatic ? 1 : 2); ++owner) {
      if (owner == 1 && type.kind != TypeInfo::Kind::kObject) break;
      luaL_loadstring(L(), "local self, name = ... return self[name]");
      if (member.isStatic) {
        PushClass(type);
      } else if (owner == 0) {
        PushLive(type);
      } else {
        PushDestroyed(type);
      }
      lua_pushstring(L(), name.c_str());
      Call(where + " read", 2);
    }
    if (!member.assign) return;
    lua_getfield(L(), LUA_REGISTRYINDEX, "hostile");
    const int hostile = static_cast<int>(lua_objlen(L(), -1));
    lua_pop(L(), 1);
    for (int index = 0; index <= hostile + 1; ++index) {
      luaL_loadstring(L(), "local self, name, value = ... self[name] = value");
      if (member.isStatic) {
        PushClass(type);
      } else {
        PushLive(type);
      }
      lua_pushstring(L(), name.c_str());
      if (index <= hostile) {
        lua_getfield(L(), LUA_REGISTRYINDEX, "hostile");
        lua_rawgeti(L(), -1, index);
        lua_remove(L(), -2);
      } else {
        PushPlausible(*member.value);
      }
      Call(fmt::format("{} = value {}", where, index), 3);
      Settle();
    }
  }

  // Takes what the calls logged: errors are fine answers.
  void Settle() {
    loggedErrors += static_cast<int>(TakeLog(LogLevel::kError).size());
    loggedWarnings += static_cast<int>(TakeLog(LogLevel::kWarning).size());
  }

  // Runs frames with whatever the calls left behind, then clears the scene of it.
  void StepAndClear(const std::string& after) {
    watchdog_.Enter("frames after " + after);
    Step(3);
    for (auto& [type, object] : live_) {
      if (auto* component = Cast<Component>(object.get())) DestroyImmediate(&component->object());
    }
    live_.clear();
    lua_newtable(L());
    lua_setfield(L(), LUA_REGISTRYINDEX, "records");
    Step();
    Settle();
  }

  static inline std::string isolation;
  const std::filesystem::path startFolder_ = std::filesystem::current_path();
  Watchdog watchdog_{std::chrono::seconds(60)};
  std::map<const TypeInfo*, Ref<Object>> live_;
  std::set<const TypeInfo*> unobtainable_;
  int calls = 0, plausibleCalls = 0, luaErrors = 0, loggedErrors = 0, loggedWarnings = 0;
  std::set<std::string> unreached;  // Methods of classes with no object to call them on.
};

TEST_F(ScriptSurfaceTest, NoMemberCrashesOrHangsOnHostileArguments) {
  if (!isolation.empty()) GTEST_SKIP() << "no network of our own: " << isolation;
  OpenWindow(270, 480);  // So that what the calls leave behind is drawn too.
  MakeHostileValues(lua());
  lua_newtable(L());
  lua_setfield(L(), LUA_REGISTRYINDEX, "records");
  int members = 0, classes = 0;
  for (const TypeInfo* type : AllTypes()) {
    if (!type->isScriptVisible || type->kind == TypeInfo::Kind::kEnum) continue;
    ++classes;
    for (const Member* member : type->members) {
      if (!(member->flags & kScript)) continue;
      ++members;
      if (member->value) {
        Attack(*type, *member);
      } else {
        for (const Overload& overload : member->overloads) Attack(*type, *member, overload);
      }
    }
    StepAndClear(type->name);
    ASSERT_EQ(lua_gettop(L()), 0) << "after " << type->name;
  }
  Step();
  Application::Close();  // Quit callbacks that the calls left behind are called too.
  Settle();
  std::printf(
      "%d classes, %d members, %d calls: %d Lua errors, %d logged errors, %d warnings; %d plausible calls "
      "succeeded\n",
      classes, members, calls, luaErrors, loggedErrors, loggedWarnings, plausibleCalls);
  for (const std::string& name : unreached) std::printf("no object to call %s on\n", name.c_str());
  EXPECT_GT(members, 500);
  EXPECT_GT(luaErrors, calls / 4);
}

// What the walk above once found, each as it was found, with the errors that it logs by rights. The
// gameplay, which scripts no longer see, is called from here as the walk once called it.
TEST_F(ScriptSurfaceTest, WhatTheWalkFoundStaysMended) {
  // The analytics name of the level was worked out in int and overflowed. The event is dropped and the
  // loading scene is missing from the test's data.
  SceneObject::Create("panel")->AddComponent<LevelChoosePanel>()->EnterLevel(std::numeric_limits<int>::min());
  for (const char* error : {"GameAnalytics is not initialised", "loading_scene"})
    EXPECT_EQ(TakeErrors(error), 1) << error;
}

// The joystick panel outlives a level, and its stick once called the destroyed level's controller.
TEST_F(ScriptSurfaceTest, AStickThatOutlivesItsLevelCallsItNoMore) {
  const auto connected = [&](auto controller) {
    Step();  // Its start connects the stick.
    const Ref<JoyStick> stick = controller->joystick;
    EXPECT_TRUE(stick);
    DestroyImmediate(&controller->object());
    Step();  // Its memory goes at the end of the frame.
    return stick;
  };
  for (const Ref<JoyStick>& stick : {connected(SceneObject::Create("stealth")->AddComponent<CSneakCtrl>()),
                                     connected(SceneObject::Create("hunt")->AddComponent<CBattleCtrl>())}) {
    stick->startCallBack(Vector2(0, 1));
    stick->dragCallBack(Vector2(1, 0));
    stick->endDragCallBack(Vector2(1, 0));
  }
}

}  // namespace
}  // namespace wolf::test
