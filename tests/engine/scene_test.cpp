/*
 * Steps a real scene frame by frame and checks callback order, activity, destruction, transforms,
 * delayed calls, routines and touches. Recorder components write each callback as
 * "object.callback" into one shared list, which the tests read and empty through TakeCalls. A hook
 * set on a recorder runs inside the callback of that name, so a test can destroy objects or throw
 * in the middle of a frame.
 */
#include <set>

#include "engine/scene/frame.h"
#include "engine/scene/time.h"
#include "engine/types/object_census.h"
#include "engine/types/type_builder.h"
#include "support/engine_test.h"

namespace wolf::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Holds what was noted since the last TakeCalls, by all recorders and by the routines further
// down.
std::vector<std::string> calls;

// Not a component itself, but polymorphic, so that a component lookup can be tried with a plain
// base type.
struct Marker {
  virtual ~Marker() = default;
};

struct Recorder : Component, Marker {
  static void Describe(TypeBuilder<Recorder, Component>& type) {
    // Declaring these as messages is what lets SendMessage and InvokeRepeating reach them by name.
    type.Message("Note", &Recorder::Note).Message("Tick", &Recorder::Tick);
  }
  void Note(const std::string& what) {
    calls.push_back(name() + "." + what);
    // The entry is written before the hook runs, so it stays even if the hook throws or destroys
    // this object. The check with contains matters: indexing with an unknown name would insert an
    // empty function, and calling that throws.
    if (hooks.contains(what)) hooks[what]();
  }
  void Tick() { ++ticks; }
  void Wake() override { Note("Wake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnRectResized() override { Note("OnRectResized"); }

  std::map<std::string, std::function<void()>> hooks;
  int ticks = 0;
};

class SceneTest : public EngineTest {
 protected:
  static Ref<Recorder> Add(std::string name, Transform* parent = nullptr) {
    return SceneObject::Create(std::move(name), parent)->AddComponent<Recorder>();
  }
  static std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }
};

TEST_F(SceneTest, CallbacksComeInTheOrderOfTheFrame) {
  const auto a = Add("a");
  EXPECT_THAT(TakeCalls(), ElementsAre("a.Wake", "a.OnEnable"));
  // Destroy takes effect late in the frame: the object still gets its Start and its updates in the
  // next step, and only then OnDisable and OnDestroy. The step of 0.025 s brings exactly one
  // FixedUpdate.
  Destroy(&a->object());
  Step(1, 0.025f);
  EXPECT_THAT(TakeCalls(), ElementsAre("a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnDisable",
                                       "a.OnDestroy"));
  EXPECT_TRUE(a.isDestroyed());
  // The reference outlives its object, and a call through it throws instead of touching what is
  // gone.
  EXPECT_THROW(a->Tick(), Error);
}

TEST_F(SceneTest, ActivityFollowsTheTree) {
  const auto parent = SceneObject::Create("parent");
  parent->SetActive(false);
  // Under an inactive parent the child is not even woken. Wake waits until the parent is switched
  // on.
  const auto child = Add("child", &parent->transform());
  Step();
  EXPECT_THAT(TakeCalls(), IsEmpty());
  EXPECT_FALSE(SceneObject::Find("child"));

  parent->SetActive(true);
  EXPECT_EQ(SceneObject::Find("parent/child"), &child->object());
  // A leading slash asks for an object at the root, and this child has a parent.
  EXPECT_FALSE(SceneObject::Find("/child"));
  EXPECT_EQ(parent->GetComponentInChildren<Marker>(), child.get());
  parent->SetActive(false);
  // Leaving the inactive parent makes the child active again. It gets a second OnEnable but no
  // second Wake.
  child->transform().SetParent(nullptr);
  EXPECT_THAT(TakeCalls(), ElementsAre("child.Wake", "child.OnEnable", "child.OnDisable", "child.OnEnable"));
}

TEST_F(SceneTest, CallbacksMayDestroyAnythingOrThrow) {
  const int objects = Object::liveCount();
  const auto a = Add("a"), b = Add("b"), c = Add("c"), inner = Add("inner", &a->transform());
  // The update of a destroys b before b has had its turn, and also a's own child. That child's
  // OnDestroy then destroys a, whose Update is still running.
  a->hooks["Update"] = [&] {
    DestroyImmediate(&b->object());
    DestroyImmediate(&inner->object());
  };
  inner->hooks["OnDestroy"] = [&] { DestroyImmediate(&a->object()); };
  c->hooks["Update"] = [] { throw Error("broken"); };
  Step();
  EXPECT_THAT(calls, testing::Not(testing::Contains("b.Update")));
  // An exception from one callback is reported and the frame goes on, so c still gets its
  // LateUpdate.
  EXPECT_THAT(calls, testing::Contains("c.LateUpdate"));
  EXPECT_EQ(TakeErrors("broken"), 1);
  EXPECT_FALSE(a);

  DestroyImmediate(&c->object());
  Step();
  // The count is back where it began although the four references are still in scope: holding a
  // reference does not keep an object alive.
  EXPECT_EQ(Object::liveCount(), objects);
}

// The census lists what was made since it began, destroyed objects until their memory goes.
TEST_F(SceneTest, TheCensusListsWhatIsAliveByName) {
  // A multiset sorts the paths and keeps duplicates, so two children with the same name both show.
  const auto names = [] {
    std::multiset<std::string> found;
    VisitObjectCensus([&](Object& object) {
      if (const auto* sceneObject = dynamic_cast<SceneObject*>(&object))
        found.insert(sceneObject->path() + (sceneObject->isAlive() ? "" : " (destroyed)"));
    });
    return found;
  };
  const Ref<SceneObject> before = SceneObject::Create("before");
  KeepObjectCensus();
  const Ref<SceneObject> parent = SceneObject::Create("parent");
  SceneObject::Create("child", &parent->transform());
  SceneObject::Create("child", &parent->transform());
  EXPECT_THAT(names(), ElementsAre("parent", "parent/child", "parent/child"));

  Destroy(parent);
  Step();
  EXPECT_THAT(names(), IsEmpty());
  const Ref<SceneObject> late = SceneObject::Create("late");
  // This ends the object at once but leaves its memory until the next step, so the census lists it
  // one more time as destroyed.
  DestroyImmediate(late);
  EXPECT_THAT(names(), ElementsAre("late (destroyed)"));
  Step();
  EXPECT_THAT(names(), IsEmpty());
}

TEST_F(SceneTest, TransformsAreLeftHandedAndKeepTheirPlace) {
  Transform& parent = SceneObject::Create()->transform();
  parent.SetPosition({1, 0, 0});
  parent.SetEulerAngles({0, 90, 0});
  parent.SetLocalScale(Vector3(2));
  // A turn of 90 degrees about y takes forward (+z) to right (+x), as a left-handed space demands.
  EXPECT_THAT(parent.forward(), IsNear(kRight));

  Transform& child = SceneObject::Create()->transform();
  child.SetPosition({5, 0, 0});
  child.SetParent(&parent);
  // SetParent keeps the world place. The child is 4 units along world x from the parent, which is
  // the parent's forward, and the scale of 2 halves that to a local z of 2. Its world rotation
  // stays zero, so its local one undoes the 90 degrees and reads 270.
  EXPECT_THAT(child.localPosition(), IsNear(Vector3(0, 0, 2)));
  EXPECT_THAT(child.localEulerAngles(), IsNear(Vector3(0, 270, 0)));
  parent.SetPosition({1, 3, 0});
  EXPECT_THAT(child.position(), IsNear(Vector3(5, 3, 0)));
  EXPECT_THAT(ToEuler(FromEuler({30, 200, -45})), IsNear(Vector3(30, 200, 315)));
  // A parent cannot be moved below its own child, which would close a loop.
  EXPECT_THROW(parent.SetParent(&child), Error);

  parent.SetLocalScale(Vector3(0));
  // A scale of zero has no inverse; the answer is zero rather than infinity or NaN.
  EXPECT_EQ(parent.InverseTransformPoint({9, 9, 9}), Vector3(0));
}

TEST_F(SceneTest, RectanglesFollowTheirParent) {
  const auto panel = Spawn(R"(Object { RectTransform { sizeDelta = {200, 100}, pivot = {0, 0} },
    Object { name = "bar", RectTransform { anchorMin = {0, 1}, anchorMax = {1, 1}, offsetMin = {10, -20}, offsetMax = {-10, 0} } } })");
  const auto bar = SceneObject::Find("bar")->rectTransform();
  bar->object().AddComponent<Recorder>();
  TakeCalls();
  panel->rectTransform()->SetSizeDelta({400, 300});
  EXPECT_THAT(TakeCalls(), ElementsAre("bar.OnRectResized"));
  // The bar stretches along the top edge of the 400 x 300 panel: x from 10 to 400 - 10 = 390, y
  // from 300 - 20 = 280 to 300.
  EXPECT_THAT(bar->GetWorldCorners()[0], IsNear(Vector3(10, 280, 0)));
  EXPECT_THAT(bar->GetWorldCorners()[2], IsNear(Vector3(390, 300, 0)));

  bar->SetLocalPosition({200, 250, 0});
  // The anchored position counts from the middle of the anchors, which is (200, 300) here, so a
  // local (200, 250) reads as (0, -50).
  EXPECT_THAT(bar->anchoredPosition(), IsNear(Vector2(0, -50)));
  EXPECT_EQ(Instantiate(bar, &panel->transform())->rect(), bar->rect());
}

TEST_F(SceneTest, DelayedCallsAndMessagesGoByName) {
  const auto a = Add("a");
  // Calls fall at 0.5, 0.75 and 1 second, which makes three.
  a->InvokeRepeating("Tick", 0.5f, 0.25f);
  StepSeconds(1);
  EXPECT_EQ(a->ticks, 3);
  // Delays run on scaled time, so a second at scale 0 brings no call.
  Time::SetTimeScale(0);
  StepSeconds(1);
  Time::SetTimeScale(1);
  a->CancelInvoke("Tick");
  StepSeconds(1);
  EXPECT_EQ(a->ticks, 3);
  EXPECT_THROW(a->Invoke("Missing", 0), Error);

  EXPECT_TRUE(a->object().SendMessage("Note", "hello"));
  EXPECT_EQ(calls.back(), "a.hello");
}

Routine Inner() {
  co_await Seconds(0.5f);
  calls.emplace_back("inner");
}

Routine Outer(const bool* gate) {
  calls.emplace_back("first");
  co_await Inner();
  co_await EndOfFrame();
  calls.emplace_back("end");
  co_await WaitUntil([&] { return *gate; });
  throw Error("gate");
}

// The routine owns its copy of the witness, so the use count tells whether the routine's own
// storage has been freed.
Routine StopsItself(Ref<Component> host, std::shared_ptr<int> witness) {
  co_await NextFrame();
  host->object().SetActive(false);
  ++*witness;
  co_await NextFrame();
  ++*witness;
}

TEST_F(SceneTest, RoutinesWaitNestAndEndWithTheirHost) {
  const auto host = SceneObject::Create()->AddComponent<Component>();
  bool gate = false;
  const RoutineHandle outer = host->StartRoutine(Outer(&gate));
  // The half second in Inner is over with the thirtieth default step. The wait for the end of the
  // frame then finishes within that same frame, so "inner" and "end" come together.
  Step(29);
  EXPECT_THAT(TakeCalls(), ElementsAre("first"));
  Step();
  EXPECT_THAT(TakeCalls(), ElementsAre("inner", "end"));
  Step(3);
  EXPECT_TRUE(outer->keepWaiting());
  gate = true;
  Step();
  // An exception ends the routine and is reported; it does not come out of Step.
  EXPECT_EQ(TakeErrors("gate"), 1);
  EXPECT_FALSE(outer->keepWaiting());

  const auto witness = std::make_shared<int>(0);
  host->StartRoutine(StopsItself(host, witness));
  Step(3);
  // Switching off the host lets the routine run on to its next wait but not past it, so the second
  // increment is not reached. A use count of 1 shows that it was then discarded.
  EXPECT_EQ(*witness, 1);
  EXPECT_EQ(witness.use_count(), 1);
}

TEST_F(SceneTest, AQuickTapShowsBothOfItsPhases) {
  // All four events are posted before a frame passes. Each step shows one phase, so that no phase
  // is lost between frames, and the second tap counts as 2.
  for (int tap = 1; tap <= 2; ++tap) {
    Input::PostTouch(0, TouchPhase::kBegan, {5, 5});
    Input::PostTouch(0, TouchPhase::kEnded, {7, 5});
  }
  for (const auto& [phase, taps] : {std::pair{TouchPhase::kBegan, 1},
                                    {TouchPhase::kEnded, 1},
                                    {TouchPhase::kBegan, 2},
                                    {TouchPhase::kEnded, 2}}) {
    Step();
    ASSERT_EQ(Input::touches().size(), 1u);
    EXPECT_EQ(Input::touches()[0].phase, phase);
    EXPECT_EQ(Input::touches()[0].tapCount, taps);
  }
  Step();
  EXPECT_THAT(Input::touches(), IsEmpty());
}

}  // namespace
}  // namespace wolf::test
