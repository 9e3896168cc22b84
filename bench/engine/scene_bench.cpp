/*
 * Measures three costs of the object system: updating 10,000 components, cloning and destroying a
 * tree of 20 objects, and reaching C++ from Lua. The first and last are timed in pairs with a bare
 * equivalent and divided by the number of operations, so that they read as the cost of one. Mover
 * is the component under test in all three.
 */
#include "engine/scene/frame.h"
#include "engine/scene/scene_object.h"
#include "engine/script/interpreter.h"
#include "engine/script/lua.h"
#include "engine/types/type_builder.h"
#include "support/bench.h"

namespace wolf::bench {
namespace {

// Describe gives the members names; Add is the one that the Lua statement o:Add(1) calls.
struct Mover : Component {
  static void Describe(TypeBuilder<Mover, Component>& type) {
    type.Field("speed", &Mover::speed, kAuthored)
        .Field("target", &Mover::target, kAuthored)
        .Method("Add", &Mover::Add);
  }
  void Update() override { transform().SetLocalPosition(transform().localPosition() + Vector3(speed, 0, 0)); }
  void Add(float amount) { speed += amount; }

  float speed = 0.01f;
  Ref<Transform> target;
};

}  // namespace

// Visible outside this file, so that the compiler cannot turn the virtual call into a direct one.
struct BareUpdater {
  // The count is a visible effect, so that the floor's loop has something it must do.
  virtual ~BareUpdater() = default;
  [[gnu::noinline]] virtual void Update() { ++count; }
  int count = 0;
};

namespace {

void MeasureUpdates() {
  constexpr int kCount = 10'000;
  std::vector<std::unique_ptr<BareUpdater>> bare;
  for (int i = 0; i < kCount; ++i) bare.push_back(std::make_unique<BareUpdater>());
  for (int i = 0; i < kCount; ++i) SceneObject::Create()->AddComponent<Mover>();
  // The engine's side is a whole frame step, the floor a plain loop of 10,000 virtual calls.
  const auto [seconds, floor] = MeasurePair([] { Frame::Step(1.0f / 60); },
                                            [&] {
                                              for (const auto& updater : bare) updater->Update();
                                            });
  ReportAgainstFloor("scene.update", seconds / kCount, floor / kCount);
}

void MeasureCloning() {
  const auto original = SceneObject::Create("Template");
  // Starts at 1 because the template is itself one of the 20. Each part refers back to the
  // template's transform, so the tree to clone holds 19 references into itself.
  for (int i = 1; i < 20; ++i)
    SceneObject::Create("Part", &original->transform())->AddComponent<Mover>()->target =
        &original->transform();
  const double seconds = Measure([&] {
    // Destruction is finished within the run, so that clones do not pile up from one run to the
    // next.
    Destroy(Instantiate(original));
    FinishDestruction();
    Component::RunUpdates();
  });
  Report("scene.clone_and_destroy_20", seconds * 1e6, "us");
}

void MeasureBinding() {
  constexpr int kCalls = 10'000;
  const auto lua = Make<Interpreter>();
  lua->OpenValueTypes();
  lua_State* L = lua->state();
  lua->SetGlobal("mover", ScriptValue::From(L, SceneObject::Create()->AddComponent<Mover>()));

  // The floors take the same arguments, and do no more than fetch them.
  *static_cast<float*>(lua_newuserdata(L, sizeof(float))) = 0;
  // The stack now holds the userdata, its metatable and, further down, the __index table.
  // lua_setfield pops the value on top and writes to the table below it, hence the -2.
  lua_newtable(L);
  lua_pushcfunction(L, [](lua_State* caller) {
    *static_cast<float*>(lua_touserdata(caller, 1)) += lua_touserdata(caller, 3) != nullptr;
    return 0;
  });
  lua_setfield(L, -2, "__newindex");
  lua_newtable(L);
  lua_pushcfunction(L, [](lua_State* caller) {
    *static_cast<float*>(lua_touserdata(caller, 1)) += static_cast<float>(luaL_checknumber(caller, 2));
    return 0;
  });
  lua_setfield(L, -2, "Add");
  lua_setfield(L, -2, "__index");
  lua_setmetatable(L, -2);
  lua_setglobal(L, "bare");

  const auto loop = [&](std::string_view object, std::string_view statement) {
    // The chunk runs once and returns the inner function. Compiling, finding the object and making
    // v therefore stay out of the timing, and the loop reads o and v as upvalues instead of
    // globals.
    return lua->Run(
        fmt::format("local o, v = {}, Engine.Vector3(1, 2, 3) return function() for _ = 1, {} do {} end end",
                    object, kCalls, statement));
  };
  const auto perCall = [&](std::string_view object, std::string_view floorObject,
                           std::string_view statement) {
    const ScriptValue bound = loop(object, statement), bare = loop(floorObject, statement);
    // A run makes 10,000 calls, so a run of 20 ms means 2 us a call.
    const auto [seconds, floor] = MeasurePair([&] { bound.Call(); }, [&] { bare.Call(); });
    return std::pair{seconds / kCalls, floor / kCalls};
  };
  const auto [call, callFloor] = perCall("mover", "bare", "o:Add(1)");
  ReportAgainstFloor("lua.method_call", call, callFloor);
  const auto [set, setFloor] = perCall("mover.transform", "bare", "o.localPosition = v");
  ReportAgainstFloor("lua.set_position", set, setFloor);
}

const Group kUpdates{"scene.update", &MeasureUpdates};
const Group kCloning{"scene.clone", &MeasureCloning};
const Group kBinding{"lua.binding", &MeasureBinding};

}  // namespace
}  // namespace wolf::bench
