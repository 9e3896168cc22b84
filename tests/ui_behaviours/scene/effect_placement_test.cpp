/*
 * Checks how effects are copied into a scene and how they get their delay, sorting order and
 * layer, then how quality levels switch objects and components, and how the start-up's hooks are
 * connected. An EffectReference copies its effect whenever it is enabled, so the tests change a
 * setting and switch the placeholder off and on to see it in a new copy. Expected orders derive
 * from the library effect's own values, 105 and 3. Quality levels and the list of kept objects are
 * static state, reached through static calls instead of through the fixture.
 */
#include "app/wiring.h"
#include "core/lua_host/lua_helper.h"
#include "core/startup/startup_seams.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/layers.h"
#include "engine/ui/canvas.h"
#include "support/engine_test.h"
#include "ui_behaviours/adapters/notch_adjust.h"
#include "ui_behaviours/scene/effect_reference.h"
#include "ui_behaviours/scene/kept_objects.h"
#include "ui_behaviours/scene/quality_levels.h"
#include "ui_behaviours/scene/render_order.h"

namespace wolf::test {
namespace {

// The effect to copy waits in a switched-off library, so that it never runs itself.
constexpr std::string_view kLibrary = R"(Object { name = "Library", active = false,
  Object { name = "Spark", MeshRenderer { sortingOrder = 105 },
    Object { name = "Inner", active = false, MeshRenderer { sortingOrder = 3 } } } })";

// Spark is active itself and hidden only by its library, while its child Inner is switched off.
// This pair shows which settings reach inactive children as well.
class EffectPlacementTest : public EngineTest {
 protected:
  EffectPlacementTest() : spark(&Spawn(kLibrary)->transform().Find("Spark")->object()) {}

  // A placeholder of the spark; it is enabled once set up.
  Ref<EffectReference> Placeholder(const std::function<void(EffectReference&)>& setUp = {},
                                   Transform* parent = nullptr) {
    // Enabling makes the copy, so the object stays off until the effect and the other settings are
    // in place. Otherwise the first copy would be made without them.
    const auto object = SceneObject::Create("Slot", parent);
    object->SetActive(false);
    const auto placeholder = object->AddComponent<EffectReference>();
    placeholder->refer = spark;
    if (setUp) setUp(*placeholder);
    object->SetActive(true);
    return placeholder;
  }
  // Gives the parent's order first and then Inner's, which the search finds only because it
  // includes inactive objects.
  static std::vector<int> Orders(const SceneObject& effect) {
    std::vector<int> orders;
    for (const auto& renderer : effect.GetComponentsInChildren<Renderer>(Search::kIncludeInactive))
      orders.push_back(renderer->sortingOrder);
    return orders;
  }

  Ref<SceneObject> spark;
};

TEST_F(EffectPlacementTest, AnEffectShowsAfterItsDelay) {
  for (const float delay : {0.0f, 0.0005f, 0.5f}) {
    SCOPED_TRACE(delay);
    int created = 0;
    const auto placeholder = Placeholder([&](EffectReference& self) {
      self.delay = delay;
      self.createEvent = [&] { ++created; };
    });
    // The copy exists as soon as the placeholder is enabled, and createEvent has run by then. The
    // delay only holds back its activation.
    const Ref<SceneObject> effect = placeholder->_instance;
    ASSERT_TRUE(effect);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(effect->transform().parent(), &placeholder->transform());
    EXPECT_FALSE(effect->activeSelf());
    Step();
    // A delay under 0.001 counts as none, so 0.0005 behaves like 0: the effect shows after one
    // frame.
    EXPECT_EQ(effect->activeSelf(), delay < 0.001f);
    StepSeconds(0.5f);
    EXPECT_TRUE(effect->activeSelf());

    // Every enabling makes a fresh copy; disabling destroys the old one.
    placeholder->SetEnabled(false);
    EXPECT_FALSE(placeholder->_instance);
    placeholder->SetEnabled(true);
    EXPECT_EQ(created, 2);
    // The placeholder drops its reference at once, but the old copy itself is gone only after a
    // frame.
    Step();
    EXPECT_FALSE(effect);
    EXPECT_TRUE(placeholder->_instance);
    // The callback refers to this round's counter, so the placeholder is destroyed before the
    // counter goes out of scope.
    Destroy(&placeholder->object());
    Step();
  }
}

TEST_F(EffectPlacementTest, SortingOrdersAreForcedOrShiftedByTheRootCanvas) {
  EXPECT_EQ(Orders(*Placeholder([](EffectReference& self) { self.forceOrder = 7; })->_instance),
            (std::vector<int>{7, 7}));

  const auto canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
  canvas->sortingOrder = 130;
  const auto nested = SceneObject::Create("Nested", &canvas->transform())->AddComponent<Canvas>();
  const auto shifted =
      Placeholder([](EffectReference& self) { self.startAutoOrder = 100; }, &nested->transform());
  // The shift is the root canvas's order less startAutoOrder, 130 - 100 = 30, so 105 becomes 135
  // and 3 becomes 33. The nested canvas between them has no say.
  EXPECT_EQ(Orders(*shifted->_instance), (std::vector<int>{135, 33}));
  const auto kept = Placeholder([](EffectReference& self) { self.autoOrder = false; }, &nested->transform());
  EXPECT_EQ(Orders(*kept->_instance), (std::vector<int>{105, 3}));
  // Without a canvas nothing shifts.
  EXPECT_EQ(Orders(*Placeholder()->_instance), (std::vector<int>{105, 3}));

  // The queue reaches placeholders that are off, for the effects they make later.
  const auto panel = SceneObject::Create("Panel");
  const auto later = Placeholder({}, &panel->transform());
  // Disabled before the queue is set, so the new order can only show in the copy made on the next
  // enabling.
  later->SetEnabled(false);
  SetGlobal("panel", panel);
  Lua("SetRendererQueue.SetOrder(panel, 42)");
  EXPECT_EQ(later->forceOrder, 42);
  later->SetEnabled(true);
  EXPECT_EQ(Orders(*later->_instance), (std::vector<int>{42, 42}));
}

TEST_F(EffectPlacementTest, LayersComeFromThePlaceholderOrAreForced) {
  Layers::Define(9, "Effects");
  Layers::Define(10, "Glow");
  const auto panel = SceneObject::Create("Panel");
  panel->SetLayer(9);
  const auto own = Placeholder({}, &panel->transform());
  // The first copy was made before the placeholder had layer 9, so it takes another enabling to
  // see the layer applied.
  own->object().SetLayer(9);
  own->SetEnabled(false);
  own->SetEnabled(true);
  EXPECT_EQ(own->_instance->layer(), 9);
  EXPECT_EQ(own->_instance->transform().Find("Inner")->object().layer(), 0);  // Inactive: kept.

  // The layer setter marks the placeholders of a tree, and their next effects follow.
  LuaHelper::SetLayer(panel->transform(), "Glow");
  EXPECT_TRUE(own->isForceLayer);
  EXPECT_EQ(own->layerName(), "Glow");
  own->SetEnabled(false);
  own->SetEnabled(true);
  EXPECT_EQ(own->_instance->layer(), 10);
  // A forced layer reaches Inner too, unlike the layer taken from the placeholder, which left it
  // at 0.
  EXPECT_EQ(own->_instance->transform().Find("Inner")->object().layer(), 10);

  // This call changes the copy that already exists, inactive child included, without a new
  // enabling.
  EffectReference::SetReferLayer(panel->transform(), 9);
  EXPECT_EQ(own->_instance->transform().Find("Inner")->object().layer(), 9);
}

TEST_F(EffectPlacementTest, ScriptsReadTheEffect) {
  // The request comes before there is a copy, and the placeholder remembers it: even with no delay
  // the effect stays off.
  const auto placeholder = Placeholder([](EffectReference& self) { self.SetChildrenActive(false); });
  Step();
  EXPECT_FALSE(placeholder->_instance->activeSelf());  // Asked for inactive, and kept so.
  const auto empty = Placeholder([](EffectReference& self) { self.refer = nullptr; });
  // The name changes after the placeholder was enabled as "Slot", so the error expected below,
  // which says "Empty", must have been raised later than the enabling.
  empty->object().SetName("Empty");
  SetGlobal("placeholder", placeholder);
  SetGlobal("empty", empty);
  // Spark carries only renderers, so both animation lookups give nil. Enabling again counts one
  // creation at once, although the delay is now 0.25.
  Lua(R"lua(
    local effect = placeholder.instance
    assert(effect == placeholder._instance and effect.name == "Spark(Clone)")
    placeholder:SetChildrenActive(true)
    assert(effect.activeSelf)
    assert(placeholder.childrenAnimator == nil and placeholder.childrenAnimation == nil)
    placeholder.delay = 0.25
    placeholder.forceOrder = 3
    assert(placeholder.delay == 0.25 and placeholder.autoOrder and placeholder.startAutoOrder == 0)
    local made = 0
    placeholder.createEvent = function() made = made + 1 end
    placeholder.enabled = false
    placeholder.enabled = true
    assert(made == 1)
    assert(empty.instance == nil)
  )lua");
  EXPECT_EQ(TakeErrors("EffectReference.refer(Empty)  is null"), 1);
}

TEST_F(EffectPlacementTest, QualityLevelsShowAndHideTheirTargets) {
  // The rule is set while the object is off, so that the control already has it when it first
  // becomes active.
  const auto make = [](std::string name, LODCtrlType type, LODLevel show) {
    const auto object = SceneObject::Create(std::move(name));
    object->SetActive(false);
    const auto control = object->AddComponent<LODCtrl>();
    control->type = type;
    control->showLevel = show;
    object->SetActive(true);
    return control;
  };
  // Before any level is set it is Low, so the default rule hides.
  const auto high = make("High", LODCtrlType::kGreaterEqualThan, LODLevel::kHigh);
  const auto onlyMedium = make("Medium", LODCtrlType::kOnly, LODLevel::kMedium);
  const auto low = make("Low", LODCtrlType::kLessEqualThan, LODLevel::kLow);
  EXPECT_FALSE(high->object().activeSelf());
  EXPECT_FALSE(onlyMedium->object().activeSelf());
  EXPECT_TRUE(low->object().activeSelf());

  int changes = 0;
  // Counts calls of SetLODLevel, not real changes: Medium, Medium again and High make 3.
  LODCtrl::LevelChangedEvent().AddListener([&] { ++changes; });
  LODCtrl::SetLODLevel(LODLevel::kMedium);
  EXPECT_EQ(Shader::globalMaximumLOD, 300);
  EXPECT_FALSE(high->object().activeSelf());
  EXPECT_TRUE(onlyMedium->object().activeSelf());
  EXPECT_FALSE(low->object().activeSelf());

  // What something else hid stays hidden while the rule would show it.
  onlyMedium->object().SetActive(false);
  // Setting the same level again applies the rules again, which is what could wrongly bring the
  // object back. A control shows only what it hid itself.
  LODCtrl::SetLODLevel(LODLevel::kMedium);
  EXPECT_FALSE(onlyMedium->object().activeSelf());

  // A control for components switches them instead of its object.
  const auto panel = SceneObject::Create("Panel");
  const auto glow = panel->AddComponent<MeshRenderer>();
  panel->SetActive(false);
  const auto mono = panel->AddComponent<LODCtrlMono>();
  mono->monos->push_back(glow.get());
  // An empty entry in the list must be skipped without disturbing the others.
  mono->monos->push_back(nullptr);
  panel->SetActive(true);
  EXPECT_FALSE(glow->enabled());
  EXPECT_TRUE(panel->activeSelf());
  LODCtrl::SetLODLevel(LODLevel::kHigh);
  EXPECT_TRUE(glow->enabled());
  EXPECT_TRUE(high->object().activeSelf());
  EXPECT_EQ(changes, 3);

  // Destroyed controls hear no more.
  DestroyImmediate(&high->object());
  Lua(R"(
    assert(LODCtrl.level == LODLevel.High)
    LODCtrl.SetLODLevel(LODLevel.Low)
    assert(LODCtrl.level == LODLevel.Low)
    LODCtrl.level = LODLevel.High
  )");
  // Assigning level from a script stores the value and nothing more: the shader limit stays at
  // Low's 200, the glow stays off and only the SetLODLevel call is counted.
  EXPECT_EQ(Shader::globalMaximumLOD, 200);
  EXPECT_FALSE(glow->enabled());
  EXPECT_EQ(LODCtrl::level, LODLevel::kHigh);
  EXPECT_EQ(changes, 4);
}

TEST_F(EffectPlacementTest, TheApplicationConnectsTheStartUpsSeams) {
  WireSubsystems();
  StartupSeams& seams = Seams();
  // The hooks are called below, so the test stops here if one of them was not connected.
  ASSERT_TRUE(seams.markNotch && seams.clearKeptObjects && seams.addDevelopmentTips);
  seams.markNotch();
  EXPECT_TRUE(NotchAdjust::isNotch);

  const auto host = SceneObject::Create("Start-up");
  seams.addDevelopmentTips(*host);
  EXPECT_TRUE(host->GetComponent<DevelopmentTips>());

  const auto first = SceneObject::Create("Kept");
  first->AddComponent<StaticSceneGameObject>();
  const auto second = SceneObject::Create("Also kept");
  second->AddComponent<StaticSceneGameObject>();
  EXPECT_EQ(StaticSceneGameObject::gos.size(), 2u);
  // Ends the scene as a scene load would, leaving out objects registered as kept.
  SceneObject::DestroyScene(false);
  Step();
  EXPECT_TRUE(first && second);  // They outlive scene loads...
  seams.clearKeptObjects();      // ...until the restart clears them.
  // The list is emptied at once, whereas the objects themselves last until the next step.
  EXPECT_TRUE(StaticSceneGameObject::gos.empty());
  Step();
  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
}

}  // namespace
}  // namespace wolf::test
