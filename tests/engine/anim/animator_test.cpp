/*
 * Tests how an animator plays the states of a controller: moving bones, cross-fading, sending
 * events, running behaviours and loading from content. The fixture builds a wolf with one leg and
 * three states, and each test steps time and then reads the pose or the current state. Expected
 * poses follow from linear curves, with some tolerance where values depend on the size of a frame.
 * Behaviours and components write their calls into one shared list, which shows their order.
 */
#include "engine/anim/animator.h"
#include "engine/assets/resources.h"
#include "engine/base/error.h"
#include "engine/types/type_builder.h"
#include "support/engine_test.h"

namespace wolf::test {
namespace {

using testing::ElementsAre;

// The checks compare the whole list and not just its end, so an extra or repeated call fails them.
std::vector<std::string> heard;

// Plays the state it leaves once more, as decorative animals do to repeat a one-shot clip.
struct Repeat : StateMachineBehaviour {
  static void Describe(TypeBuilder<Repeat, StateMachineBehaviour>& type) {
    // Content may set this field, as the Trot state below does to switch the repeat off.
    type.Field("times", &Repeat::times, kAuthored);
  }
  void OnStateEnter(Animator&, const AnimatorStateInfo& state, int) override {
    heard.push_back("enter " + state.name);
  }
  void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int) override {
    heard.push_back("exit " + state.name);
    // The count is tested before it drops: 1 allows one replay, and the next exit finds 0 and lets
    // the animator go on.
    if (times-- > 0) animator.Play(state.fullPathHash);
  }
  int times = 1;
};

// Starts its state again as soon as it is entered: a mistake that must not hang the frame.
struct Restless : StateMachineBehaviour {
  static void Describe(TypeBuilder<Restless, StateMachineBehaviour>& type) { type.Script(); }
  void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int) override {
    animator.Play(state.fullPathHash);
  }
};

struct Paw : Component {
  // Registers the method under the name that clip events use to reach it.
  static void Describe(TypeBuilder<Paw, Component>& type) { type.Message("Step", &Paw::Step); }
  void Step(const std::string& foot) { heard.push_back("step " + foot); }
};

// Content names Repeat like a built-in type, which works only once it is registered.
const RegisterTypes<Repeat, Restless, Paw> kTypes;

// Makes a clip with a single straight curve for the child named Leg, so the value at any time is
// easy to work out: from 0 to 90 in one second is 45 at half a second.
Ref<AnimationClip> Swing(std::string_view property, float from, float to, float seconds, bool loop) {
  auto clip = Make<AnimationClip>();
  clip->SetName(std::string(property));
  clip->loop = loop;
  clip->SetCurves({{"Leg", std::string(property), AnimationCurve::Linear(0, from, seconds, to)}});
  return clip;
}

class AnimatorTest : public EngineTest {
 protected:
  // Walk turns the leg by 90 degrees each second. Bite lasts 0.5 / 2 = 0.25 seconds at its speed
  // and then cuts to Idle without a fade. The first state is the one that plays at the start.
  AnimatorTest() {
    controller->states = {
        {.name = "Idle", .clip = Swing("rotation.x", 0, 0, 1, true)},
        {.name = "Walk", .clip = Swing("rotation.x", 0, 90, 1, true)},
        {.name = "Bite",
         .clip = Swing("position.y", 0, 1, 0.5f, false),
         .speed = 2,
         .next = "Idle",
         .fade = 0},
    };
    // Sits on the animator's own object, which is where clip events are delivered.
    wolf->AddComponent<Paw>();
    // Comes after the states are filled in; tests that edit them later set the controller again.
    animator->SetController(controller);
  }
  float Angle() const { return leg.localEulerAngles().x; }

  // Members are built in this order, so the wolf has to come before the leg and the animator that
  // are attached to it.
  Ref<SceneObject> wolf = SceneObject::Create("Wolf");
  Transform& leg = SceneObject::Create("Leg", &wolf->transform())->transform();
  Ref<AnimatorController> controller = Make<AnimatorController>();
  Ref<Animator> animator = wolf->AddComponent<Animator>();
};

TEST_F(AnimatorTest, ClipsMoveBonesAndStatesCrossFade) {
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
  animator->Play("Walk");
  StepSeconds(0.5f);
  EXPECT_NEAR(Angle(), 45, 1);

  animator->CrossFade("Idle", 0.5f);  // Half of Walk's second.
  EXPECT_TRUE(animator->IsInTransition());
  // Until the fade is over the old state remains the current one and the target is the next one. A
  // name is accepted with or without its layer.
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Base Layer.Walk"));
  EXPECT_TRUE(animator->GetNextAnimatorStateInfo().IsName("Idle"));
  StepSeconds(0.25f);  // Walk has reached 67.5 degrees, Idle stays at 0, and they weigh the same.
  EXPECT_NEAR(Angle(), 67.5f / 2, 2);
  // 0.55 seconds have passed in all, more than the fade of 0.5.
  StepSeconds(0.3f);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_NEAR(Angle(), 0, 0.01f);

  // A state's speed shortens it; at its end it goes on to its next state.
  animator->speed = 0.5f;
  animator->Play("Bite");
  // The length counts the state's speed but not the animator's. Together they play the clip at 2 *
  // 0.5 = 1, so 0.25 seconds bring it halfway.
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().length, 0.25f);
  StepSeconds(0.25f);
  EXPECT_NEAR(leg.localPosition().y, 0.5f, 0.05f);
  StepSeconds(0.3f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().shortNameHash, AnimatorController::StringToHash("Idle"));
}

TEST_F(AnimatorTest, EventsReachTheObjectAndScripts) {
  auto clip = Swing("rotation.x", 0, 90, 1, true);
  // Events need not be listed in order of time. In 1.6 seconds the looping clip passes 0 and 0.5
  // twice but 0.7 only once, as its second pass would come at 1.7.
  clip->SetEvents({{0.5f, "Step", "left"}, {0, "Step", "right"}, {0.7f, "Howl", 3}});
  controller->states[1].clip = clip;
  animator->SetController(controller);
  SetGlobal("animator", animator);
  // Paw has no method for Howl, so it is heard through the listener. Adding up the values makes a
  // second call show as 6.
  Lua("animator.onEvent:AddListener(function(name, value) if name == 'Howl' then howls = (howls or 0) + "
      "value end end)");
  animator->Play("Walk");
  StepSeconds(1.6f);
  EXPECT_THAT(heard, ElementsAre("step right", "step left", "step right", "step left"));
  Lua("assert(howls == 3)");
}

TEST_F(AnimatorTest, BehavioursMayStartStatesAsTheyLeaveThem) {
  controller->states[2].behaviours = {Make<Repeat>()};
  animator->SetController(controller);
  animator->Play("Bite");
  StepSeconds(0.2f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Bite")) << "repeated once";
  StepSeconds(0.3f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
  // Each exit is noted before the replay enters the state again. Idle has no behaviours and leaves
  // no trace.
  EXPECT_THAT(heard, ElementsAre("enter Bite", "exit Bite", "enter Bite", "exit Bite"));
  EXPECT_EQ(controller->states[2].behaviours[0]->type().name, "Repeat");
  // The animator counts down in its own copy, so the controller's behaviour keeps its value for
  // other animators.
  EXPECT_NE(animator->GetBehaviour<Repeat>(), controller->states[2].behaviours[0].get())
      << "a copy of its own";
}

TEST_F(AnimatorTest, MissingStatesWarnOnce) {
  animator->CrossFade("Fly", 0.1f);
  // The same missing name warns once, whichever call asks for it, while a number is reported by
  // its hash. The current state goes on playing.
  animator->Play("Fly");
  animator->Play(1234);
  EXPECT_EQ(TakeWarnings("no animation state 'Fly'"), 1);
  EXPECT_EQ(TakeWarnings("hash 1234"), 1);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));

  animator->SetController(nullptr);
  animator->Play("Walk");
  EXPECT_EQ(TakeWarnings("no animation state 'Walk'"), 1);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().length, 1) << "nothing plays: a state of one second";
  // A frame without a controller must pass without an error.
  Step();
  // An unknown property is refused when the curves are set, not later during playback.
  EXPECT_THROW(Make<AnimationClip>()->SetCurves({{"", "colour.r"}}), Error);
}

TEST_F(AnimatorTest, ContentAuthorsClipsAndControllers) {
  // The default state is given by name, so Trot starts although Sit is listed first. Sit has no
  // clip, which is allowed.
  UseContent({{"resources/Wolf.lua", R"(
    local trot = AnimationClip { loop = true, curves = {
      { path = "Tail", property = "rotation.y", smooth = true, curve = { keys = { { 0, -20 }, { 0.5, 20 }, { 1, -20 } } } } } }
    return Object {
      Animator { controller = AnimatorController { defaultState = "Trot", states = {
        { name = "Sit" }, { name = "Trot", clip = trot, behaviours = { Repeat { times = 0 } } } } } },
      Object { name = "Tail" } })"}});
  SetGlobal("wolf", Instantiate(Resources::Load<SceneObject>("Wolf")));
  // A quarter second is midway between the keys at -20 and 20 degrees, so the tail is close to 0.
  StepSeconds(0.25f);
  // The sine is compared because an angle just below 0 may be read as almost 360.
  Lua(R"(
    local animator = wolf:GetComponent(Engine.Animator)
    local tail = wolf.transform:Find("Tail")
    assert(animator:GetCurrentAnimatorStateInfo(0):IsName("Trot"))
    assert(math.abs(math.sin(math.rad(tail.localEulerAngles.y))) < 0.1, tail.localEulerAngles.y)
    animator:CrossFade("Sit", 0.1)
    animator.speed = 0
  )");
  // With a speed of 0 the fade stands still too; otherwise it would be over after this half
  // second.
  StepSeconds(0.5f);
  Lua(R"(
    local animator = wolf:GetComponent(Engine.Animator)
    assert(animator:IsInTransition(0) and animator:GetNextAnimatorStateInfo(0).name == "Sit")
    assert(Engine.Animator.StringToHash("Sit") == animator:GetNextAnimatorStateInfo(0).shortNameHash)
  )");
}

}  // namespace
}  // namespace wolf::test
