/*
 * Declares a few small types and checks what the engine makes of their descriptions. Each Describe
 * lists the members once, and that one table then serves loading from content, cloning, and
 * reading, writing and calling from Lua. The fixture spawns one Door from content and hands it to
 * Lua as the global "door", which the scripts in most tests work on. The remaining tests cover
 * error messages, callbacks that outlive their interpreter, and waits.
 */
#include <set>

#include "engine/types/type_builder.h"
#include "support/engine_test.h"

namespace wolf::test {
namespace {

using testing::HasSubstr;

enum class DoorState { kShut, kOpen };
// A free function, because an enum cannot hold a Describe of its own.
void Describe(EnumBuilder<DoorState>& type) {
  type.Script().Value("Shut", DoorState::kShut).Value("Open", DoorState::kOpen);
}

// Not a component but a plain value. Content may write one as a list without names, { 90, "./Post"
// }, which fills the fields in the order they are described.
struct Hinge {
  static void Describe(TypeBuilder<Hinge>& type) {
    type.Field("angle", &Hinge::angle, kAuthored | kScript).Field("post", &Hinge::post, kAuthored | kScript);
  }
  float angle = 0;
  Ref<Transform> post;
};

struct Door : Component {
  static void Describe(TypeBuilder<Door, Component>& type) {
    // The flags decide who may use a field. Content may set "outside" but scripts do not see it,
    // while "ask", "knocked" and "count" are for scripts. Knock is declared twice, and the
    // arguments choose the form: a number raises the event, a string returns an answer. Flip takes
    // its bytes by reference and so changes the caller's own.
    type.Field("state", &Door::state, kAuthored | kScript)
        .Field("tint", &Door::tint, kAuthored | kScript)
        .Field("hinges", &Door::hinges, kAuthored | kScript)
        .Field("outside", &Door::outside, kAuthored)
        .Field("ask", &Door::ask, kScript)
        .Field("knocked", &Door::knocked, kScript)
        .Field("count", &Door::count, kScript)
        .Method("Knock", [](Door& self, int times) { self.knocked(times); })
        .Method("Knock", [](Door&, const std::string& word) { return "who is " + word; })
        .Function("Flip", [](Bytes& bytes) { std::ranges::reverse(bytes); });
  }
  // Keeps what the state was at this moment, which shows that fields are filled in before Wake
  // runs.
  void Wake() override { stateAtWake = state; }

  // Belongs to the class, so scripts reach it as Door.count, without an object.
  static inline int count = 0;
  DoorState state = DoorState::kShut;
  DoorState stateAtWake = DoorState::kShut;
  Color tint;
  std::vector<Hinge> hinges;
  Ref<SceneObject> outside;
  std::function<int(std::string)> ask;
  Event<int> knocked;
};

// Built before main begins, so both types are registered by the time a fixture spawns a Door.
const RegisterTypes<Door, DoorState> kTypes;

class TypeTableTest : public EngineTest {
 protected:
  // Member initialisers run before this body, so the door is already spawned here although it is
  // declared below.
  TypeTableTest() { SetGlobal("door", door); }

  // "./Post" is looked up from the door's own object, while "Yard" names an object that the
  // content makes only after the door.
  Ref<Door> door = Spawn(R"(
    Object { name = "Gate", Object { name = "Post" },
      Door { state = "Open", tint = "#ff0000", hinges = { { 90, "./Post" } }, outside = "Yard" } },
    Object { name = "Yard" })")
                       ->GetComponent<Door>();
};

TEST_F(TypeTableTest, OneDescriptionServesContentCloningAndScripts) {
  const auto copy = Instantiate(door);
  EXPECT_EQ(copy->name(), "Gate(Clone)");
  EXPECT_EQ(copy->stateAtWake, DoorState::kOpen);
  // A reference to something inside the cloned tree moves to the copy's own Post; one to something
  // outside, like the Yard, still points to the same object.
  EXPECT_EQ(copy->hinges.at(0).post, copy->transform().Find("Post"));
  EXPECT_EQ(copy->outside, SceneObject::Find("Yard"));

  // Lua lists count from 1, so hinges[1] is the first hinge. The position set from the script is
  // (1, 2, 3) * 2 = (2, 4, 6).
  Lua(R"(
    assert(door.state == DoorState.Open and door.tint == Engine.Color(1, 0, 0))
    assert(door.hinges[1].angle == 90 and door.hinges[1].post == door.transform:Find("Post"))
    assert(door.sceneObject:GetComponent(Door) == door and door:Knock("there") == "who is there")
    door.transform.localPosition = Engine.Vector3(1, 2, 3) * 2
    Door.count = 4
    local bytes = Engine.Bytes("abc")
    Door.Flip(bytes)
    assert(#bytes == 3 and tostring(bytes) == "cba")
  )");
  EXPECT_EQ(door->transform().position(), Vector3(2, 4, 6));
  EXPECT_EQ(Door::count, 4);
}

TEST_F(TypeTableTest, AScriptsMistakeNamesClassAndMember) {
  // Each pair is a script and a part of the error it must raise. The scripts share one door, so
  // the one that destroys it has to come last.
  const std::pair<const char*, const char*> cases[] = {
      {"door.tint = 3", "Door.tint: expected Color, got number"},
      {"door.state = 7", "Door.state: expected a DoorState: Shut (0), Open (1)"},
      {"return DoorState.Ajar", "DoorState.Ajar: no such member; there are Shut, Open"},
      {"return door.outside", "Door.outside: no such member"},
      {"door.knocked = nil", "Door.knocked: cannot be set"},
      {"door:Knock({})", "Door.Knock: no form takes (Door, table)"},
      {"door:Knock(2^40)", "Door.Knock: 1099511627776 is no 32-bit integer"},
      {"door.transform.GetChild(door, 0)", "Transform.GetChild: expected Transform, got Door"},
      {"door.transform.GetChild(io.stdout, 0)", "expected Transform, got userdata"},
      {"Engine.Vector3(0/0, 0, 0)", "Vector3.new: expected number, got NaN"},
      {"door.sceneObject:AddComponent(Engine.Texture)", "a Texture cannot be added"},
      {"Engine.Wait(1)", "only a coroutine can wait"},
      {"require 'nowhere'", "cannot load module 'nowhere'"},
      {"Engine.DestroyImmediate(door) assert(not Engine.IsAlive(door)) return door.state",
       "Door.state: the Door has been destroyed"},
  };
  for (const auto& [source, message] : cases) EXPECT_THAT(LuaError(source), HasSubstr(message));
}

// A method that an object has once found is kept beside that object: fields stay its own, a class
// that it takes on later brings its members, and destroying it still stops its kept methods.
TEST_F(TypeTableTest, MethodsKeptBesideAnObjectServeOnlyThatObject) {
  // The two doors share one Knock but not their tints or scene objects. On the panel, a
  // RectTransform takes over from the plain Transform while the script still holds the old value:
  // that value stays equal, gains sizeDelta, and its Find, already used once, still works.
  Lua(R"(
    local other = Engine.SceneObject("Other"):AddComponent(Door)
    assert(door:Knock("a") == "who is a" and other:Knock("b") == "who is b")
    other.tint = Engine.Color(0, 0, 1)
    assert(door.tint == Engine.Color(1, 0, 0) and other.tint == Engine.Color(0, 0, 1))
    assert(door.Knock == other.Knock and door.sceneObject ~= other.sceneObject)

    panel = Engine.SceneObject("Panel")
    local transform = panel.transform
    assert(transform:Find("Nothing") == nil)
    panel:AddComponent(Engine.RectTransform)
    assert(panel.transform == transform)
    transform.sizeDelta = Engine.Vector2(3, 4)
    assert(transform.sizeDelta == Engine.Vector2(3, 4) and transform:Find("Nothing") == nil)
  )");
  EXPECT_THAT(LuaError("return door.Open"), HasSubstr("Door.Open: no such member"));
  // Knock is looked up before the object is known to be gone, so the error names the method and
  // does not claim there is no such member.
  EXPECT_THAT(LuaError("Engine.DestroyImmediate(door) return door:Knock('c')"),
              HasSubstr("Door.Knock: the Door has been destroyed"));
  // The error speaks of RectTransform, the class that this transform took on in the script above.
  EXPECT_THAT(LuaError("local t = panel.transform Engine.DestroyImmediate(panel) return t:Find('Nothing')"),
              HasSubstr("RectTransform.Find: the RectTransform has been destroyed"));
}

TEST_F(TypeTableTest, CallbacksReportErrorsAndTurnInertWithTheirInterpreter) {
  // The listener removes itself while the event is calling it, so the second knock is no longer
  // heard.
  Lua(R"(
    door.ask = function(word) return assert(word ~= "" and #word, "no word") end
    local function once() heard = (heard or 0) + 1 door.knocked:RemoveListener(once) end
    door.knocked:AddListener(once)
    door:Knock(1) door:Knock(1)
    assert(heard == 1)
  )");
  EXPECT_EQ(door->ask("four"), 4);
  // An error inside a script callback does not reach the C++ caller. It gets 0, and the log gets
  // one entry with the message and a stack traceback.
  EXPECT_EQ(door->ask(""), 0);
  EXPECT_THAT(TakeLog(LogLevel::kError),
              testing::ElementsAre(testing::AllOf(HasSubstr("no word"), HasSubstr("stack traceback"))));
  Step();
  // After a step the removed listener's function is let go, and the one reference left is that of
  // door.ask.
  EXPECT_EQ(lua().referenceCount(), 1);

  // The interpreter is closed from inside a call that one of its own scripts makes. That script
  // still runs to its end and shuts the door, and later calls of ask give 0.
  door->knocked.AddListener([&](int) { lua().Close(); });
  Lua("door:Knock(1) door.state = DoorState.Shut");
  EXPECT_EQ(door->state, DoorState::kShut);
  EXPECT_EQ(door->ask("four"), 0);
}

// A soft restart closes the interpreter; the events that outlive it must not keep its listeners.
TEST_F(TypeTableTest, ListenersOfAClosedInterpreterAreDroppedWhenTheNextArrives) {
  Lua("door.knocked:AddListener(function() end) door.knocked:AddListener(function() end)");
  lua().Close();
  door->knocked.AddListener([](int) {});
  // Adding a listener clears out those of the closed interpreter, so of three added just the last
  // remains.
  EXPECT_EQ(door->knocked.list().size(), 1U);
}

TEST_F(TypeTableTest, ScriptsWaitOnTimersAndEngineWaits) {
  // The ticks come at 0.2 and 0.4 s, and the second cancels its own timer. The routine gets 0.5 as
  // its argument, waits that long, then for a load and the end of the frame, and so writes after
  // both ticks. Its error comes after the log entry and is reported without stopping the frame.
  Lua(R"(
    log = {}
    Engine.Timer.Every(0.2, function(id) log[#log + 1] = "tick" if #log > 1 then Engine.Timer.Cancel(id) end end)
    Engine.StartRoutine(function(seconds)
      Engine.Wait(seconds)
      Engine.Wait(Engine.Resources.LoadAsync("project"))
      Engine.Wait(Engine.EndOfFrame())
      log[#log + 1] = "routine"
      error("late")
    end, 0.5)
  )");
  StepSeconds(1);
  EXPECT_EQ(Lua("return table.concat(log, ' ')").As<std::string>(), "tick tick routine");
  EXPECT_EQ(TakeErrors("late"), 1);
}

TEST_F(TypeTableTest, EveryClassIsDeclaredSoundly) {
  std::set<std::string> names;
  for (const TypeInfo* type : AllTypes()) {
    // insert returns false in second for a name that is already in the set.
    EXPECT_TRUE(names.insert(type->name).second) << type->name << " is registered twice";
    if (!type->construct || !type->IsA(TypeOf<Component>())) continue;
    // Its default values survive being copied through its own setters.
    const auto object = SceneObject::Create(type->name);
    // Switched off first, so that components with nothing but default values are added without
    // being woken.
    object->SetActive(false);
    object->AddComponent(*type);
    EXPECT_TRUE(Instantiate(object)->GetComponent(*type)) << type->name;
  }
}

}  // namespace
}  // namespace wolf::test
