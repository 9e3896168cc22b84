/*
 * Presses, disables and grays a small panel of controls and checks what this does to tint, sprite,
 * scale and text style. The fixture builds one canvas with a button at the screen centre and an
 * icon, and keeps the button, its image and the panel's gray for the tests. A posted touch needs a
 * step before its effect is checked, while SetInteractable, SetWarning and SetOutline are checked
 * with no step after them. Tests that need curves, text styles or further controls spawn their
 * own.
 */
#include "engine/image/bitmap.h"
#include "engine/image/texture.h"
#include "support/engine_test.h"
#include "ui_behaviours/looks/button_looks.h"
#include "ui_behaviours/looks/button_scale.h"
#include "ui_behaviours/looks/hit_test_graphic.h"
#include "ui_behaviours/looks/panel_gray.h"
#include "ui_kit/controls/t_button.h"
#include "ui_kit/graphics/kit_images.h"
#include "ui_kit/text/text_styles.h"

namespace wolf::test {
namespace {

// A button of 200 x 200 in the middle of a 540 x 960 screen.
class LooksTest : public EngineTest {
 protected:
  // The middle of the button, which spans 170 to 370 across and 380 to 580 up.
  static constexpr Vector2 kCentre{270, 480};
  LooksTest() {
    Spawn("Object { name = 'Events', EventSystem {} }");
    // The colour switch's target '.' is the button's own object, so Tint reads the image that the
    // switch colours. The icon gives the panel a second image that belongs to no button.
    Spawn(R"(Object { name = 'Canvas', Canvas {}, GraphicRaycaster {},
      Object { name = 'Panel', RectTransform { sizeDelta = { 540, 960 } }, UPanelGray {},
        Object { name = 'Btn', RectTransform { sizeDelta = { 200, 200 } }, TXImage {}, TButton {},
          ButtonColorSwitch { target = '.', normal = { 1, 0, 0, 1 }, down = { 0, 1, 0, 1 }, disable = { 0, 0, 1, 1 } },
          ButtonScale { curveName = 'linear' } },
        Object { name = 'Icon', RectTransform { anchoredPosition = { 0, 300 } }, TXImage {} },
      } })");
    const auto btn = SceneObject::Find("Btn");
    button = btn->GetComponent<TButton>();
    image = btn->GetComponent<TXImage>();
    gray = SceneObject::Find("Panel")->GetComponent<UPanelGray>();
    // One frame lets the spawned components start before a test touches them.
    Step();
  }
  // Steps once after posting, so that the button has handled the touch when the caller looks at
  // it.
  void Press() {
    Input::PostTouch(0, TouchPhase::kBegan, kCentre);
    Step();
  }
  void Lift() {
    Input::PostTouch(0, TouchPhase::kEnded, kCentre);
    Step();
  }
  Color Tint() const { return image->color(); }
  float Scale() const { return button->transform().localScale().x; }

  Ref<TButton> button;
  Ref<TXImage> image;
  Ref<UPanelGray> gray;
};

TEST_F(LooksTest, TheColourFollowsPressAndInteractability) {
  EXPECT_EQ(Tint(), Color(1, 0, 0, 1));
  Press();
  EXPECT_EQ(Tint(), Color(0, 1, 0, 1));
  Lift();
  EXPECT_EQ(Tint(), Color(1, 0, 0, 1));
  // The tint must change at once: there is no step between this call and the check.
  button->SetInteractable(false);
  EXPECT_EQ(Tint(), Color(0, 0, 1, 1));
  Press();
  EXPECT_EQ(Tint(), Color(0, 0, 1, 1)) << "disabled wins over pressed";
  Lift();
  button->SetInteractable(true);
  EXPECT_EQ(Tint(), Color(1, 0, 0, 1));
}

TEST_F(LooksTest, AnImageSwitchWithOnlyANormalSpriteKeepsIt) {
  auto texture = Make<Texture>(Bitmap(4, 4, {255, 255, 255, 255}));
  auto sprite = Make<Sprite>(*texture);
  const auto object = SceneObject::Create("Other", &SceneObject::Find("Panel")->transform());
  // The object stays inactive until the switch has its image and normal sprite, so its components
  // first wake with the setup complete.
  object->SetActive(false);
  object->AddComponent<RectTransform>()->SetAnchoredPosition({0, -300});
  const auto icon = object->AddComponent<TXImage>();
  object->AddComponent<TButton>();
  const auto swap = object->AddComponent<ButtonImageSwitch>();
  swap->image = icon;
  swap->normal = sprite;
  object->SetActive(true);
  Step();
  EXPECT_EQ(icon->sprite(), sprite);
  // The object hangs 300 below the panel's centre, so the touch goes to (270, 180), clear of the
  // fixture's button.
  Input::PostTouch(0, TouchPhase::kBegan, kCentre - Vector2(0, 300));
  Step();
  EXPECT_EQ(icon->sprite(), sprite);
  object->GetComponent<TButton>()->SetInteractable(false);
  EXPECT_EQ(icon->sprite(), sprite);
  // The missing sprites are filled in from the normal one, which is why neither the press nor the
  // disabling blanks the icon.
  EXPECT_EQ(swap->down, sprite);
  EXPECT_EQ(swap->disable, sprite);
}

TEST_F(LooksTest, APressScalesUpAndAReleaseComesBackOnItsCurve) {
  // Two keys at (0, 0) and (1, 1) with tangents of 1 make a straight line, so a quarter of the
  // time gives a quarter of the way.
  Spawn(R"(Object { CurveManager { curves = { { name = 'linear', curve = { keys = {
    { time = 0, value = 0, inTangent = 1, outTangent = 1 }, { time = 1, value = 1, inTangent = 1, outTangent = 1 } } } } } } })");
  Press();
  StepSeconds(0.05f);
  EXPECT_NEAR(Scale(), 1.05f, 0.01f) << "the simple curve is at half way at half time";
  StepSeconds(0.06f);
  EXPECT_FLOAT_EQ(Scale(), 1.1f);
  Lift();
  StepSeconds(0.025f);
  const float released = Scale();
  // From 1.1, a quarter of the 0.1 growth and a further sixth of it leave about 1.058. Lift has
  // already stepped once, so more than the 0.025 s has passed since the release.
  EXPECT_NEAR(released, 1.1f - 0.1f * 0.25f - 0.1f / 6, 0.02f) << "linear";
  Press();  // Starts from the scale reached.
  // Press has stepped a frame, yet the scale is still the one the release had reached: a new press
  // neither jumps back to 1 nor up to 1.1.
  EXPECT_FLOAT_EQ(Scale(), released);
  StepSeconds(0.02f);
  // Disabling in the middle of the growth drops the scale to 1 at once, without playing the
  // return.
  button->SetInteractable(false);
  EXPECT_FLOAT_EQ(Scale(), 1);
  Press();
  StepSeconds(0.1f);
  EXPECT_FLOAT_EQ(Scale(), 1) << "a disabled button does not scale";

  // A name that was not registered still yields a usable curve, one that maps 0.5 to 0.5.
  Lua("assert(CurveManager.GetCurveByName('nothing'):Evaluate(0.5) == 0.5)");
}

TEST_F(LooksTest, ARepeatedCurveNameEndsTheRegistration) {
  Spawn(R"(Object { CurveManager { curves = { { name = 'a' }, { name = 'a' }, { name = 'b' } } } })");
  EXPECT_EQ(TakeErrors("the curve name a repeats"), 1);
  EXPECT_EQ(CurveManager::instance->curves.size(), 3);
  // The list keeps its three entries, but b stands after the repeated a and is never registered,
  // so looking it up gives the shared simple curve.
  EXPECT_EQ(&CurveManager::GetCurveByName("b"), &CurveManager::simple);
}

TEST_F(LooksTest, APanelGrayTurnsGraphicsAndButtonsGrayAndBack) {
  // A second panel, not started yet, that lists the button and the icon.
  const auto panel = Spawn("Object { name = 'Other', UPanelGray { isGray = true } }");
  const auto other = panel->GetComponent<UPanelGray>();
  const auto icon = SceneObject::Find("Icon")->GetComponent<TXImage>();
  SetGlobal("gray", other.get());
  SetGlobal("icon", icon.get());
  SetGlobal("image", image.get());
  // The colour passed for the icon is the one it must return to when the gray ends, whatever it
  // shows meanwhile.
  Lua("gray:AddGraphic(image) gray:AddGraphic(icon, Engine.Color(0, 1, 0, 1))");
  other->selectables = {button.get()};
  EXPECT_EQ(icon->ctrl.gray, -1) << "nothing before the start";
  // The panel was spawned with isGray set, but applies it only when it starts, in this step.
  Step();
  EXPECT_EQ(icon->ctrl.gray, 1);
  EXPECT_EQ(image->ctrl.gray, 1);
  EXPECT_FALSE(button->interactable());
  EXPECT_EQ(Tint(), Color(0, 0, 1, 1)) << "the button's look follows";

  Lua("gray:SetOutline(true)");
  EXPECT_EQ(icon->color(), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(icon->ctrl.gray, 2);
  // Switching the outline off goes to no gray at all, not back to the plain gray of isGray:
  // ctrl.gray goes from 2 to 0 and the button can be pressed again.
  Lua("gray:SetOutline(false)");
  EXPECT_EQ(icon->color(), Color(0, 1, 0, 1));
  EXPECT_EQ(icon->ctrl.gray, 0);
  EXPECT_TRUE(button->interactable());

  Lua("gray:AddGraphic(icon, Engine.Color(1, 1, 0, 1))");
  EXPECT_EQ(other->images.size(), 2) << "a listed graphic only gets its colour replaced";
  // Colours are kept in step with images by index; the icon was added second, so its colour is at
  // 1.
  EXPECT_EQ(other->colors[1], Color(1, 1, 0, 1));
  Lua("assert(gray:RemoveGraphic(icon) == 1 and gray:RemoveGraphic(icon) == -1)");

  // The panel's own list: its graphics, recorded as white.
  Lua("gray = Engine.SceneObject.Find('Panel'):GetComponent(UPanelGray)");
  Lua("gray:UpdateGraphics() gray:SetOutline(true) gray:SetOutline(false)");
  EXPECT_EQ(gray->images.size(), 2);
  // The icon was green when last checked, so a panel that gathers its own graphics does not bring
  // back the colours they had before.
  EXPECT_EQ(icon->color(), kWhite) << "white is recorded as every graphic's colour";
  Lua("assert(UPanelGray.imageMat ~= nil and gray.isOutline == false)");
}

TEST_F(LooksTest, AQuadrilateralLimitsTheHits) {
  const auto area =
      Spawn(R"(Object { name = 'Area', RectTransform { sizeDelta = { 400, 400 } }, TGUICHittest {} })",
            &SceneObject::Find("Canvas")->transform())
          ->GetComponent<TGUICHittest>();
  Step();
  SetGlobal("area", area.get());
  // The area's rectangle reaches 200 from the centre, but its corners a to d reach only 100. A
  // point 150 to the right is thus inside the rectangle and still misses, and one at exactly 100
  // lies on the edge and misses too. Swapping the corners end for end reverses their winding,
  // which must not turn the inside out.
  Lua(R"(
    local c = Engine.Vector2(270, 480)
    assert(area:Raycast(c, nil))
    assert(not area:Raycast(c + Engine.Vector2(100, 0), nil), 'an edge misses')
    assert(not area:Raycast(c + Engine.Vector2(150, 0), nil))
    area.a, area.b, area.c, area.d = area.d, area.c, area.b, area.a
    assert(area:Raycast(c + Engine.Vector2(99, 99), nil), 'the other winding')
  )");
}

}  // namespace
}  // namespace wolf::test

namespace wolf::test {
namespace {

TEST_F(LooksTest, TextColoursFollowTheStateAndTheWarning) {
  const auto manager = SceneObject::Create("Styles")->AddComponent<TTextStyleManager>();
  // The null takes index 0, so red, green, blue and yellow stand at 1 to 4, the numbers used as
  // style IDs below.
  manager->colors.push_back(nullptr);
  for (const Color& colour : {Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1), Color(1, 1, 0, 1)}) {
    manager->colors.push_back(manager->object().AddComponent<TTextStyleColor>());
    manager->colors.back()->color = colour;
  }
  // The two buttons differ in one thing: Warned sends its warning style to a separate text, while
  // Plain names no warningTarget and must show it on its own label. Warn starts with style 2, so
  // that a restored style can be told from the normal 1.
  const auto root = Spawn(R"(Object { name = 'Texts', RectTransform { anchoredPosition = { 0, -300 } },
    Object { name = 'Warn', TText { colorStyleID = 2 } },
    Object { name = 'Warned', RectTransform { sizeDelta = { 100, 100 } }, TXImage {}, TButton {},
      ButtonTextColorSwitch { target = './Label', warningTarget = '../Warn', normal = 1, down = 2, disable = 3, warning = 4 },
      Object { name = 'Label', TText {} } },
    Object { name = 'Plain', RectTransform { anchoredPosition = { 200, 0 }, sizeDelta = { 100, 100 } }, TXImage {}, TButton {},
      ButtonTextColorSwitch { target = './Label', normal = 1, down = 2, disable = 3, warning = 4 },
      Object { name = 'Label', TText {} } } })",
                          &SceneObject::Find("Canvas")->transform());
  const auto at = [&](const char* path) {
    return root->transform().Find(path)->object().GetComponent<TText>();
  };
  const auto warned = root->transform().Find("Warned")->object().GetComponent<TButton>();
  const auto plain = root->transform().Find("Plain")->object().GetComponent<TButton>();
  const auto warnText = at("Warn");
  Step();
  EXPECT_EQ(at("Warned/Label")->colorStyleID, 1);

  Input::PostTouch(0, TouchPhase::kBegan, kCentre - Vector2(0, 300));
  Step();
  EXPECT_EQ(at("Warned/Label")->colorStyleID, 2);
  // Lift ends the touch at the screen centre, 300 above where it began, and the press still ends:
  // the label is back at style 1 below.
  Lift();

  warned->SetWarning(true);
  EXPECT_EQ(warnText->colorStyleID, 4);
  // With a separate warning target the label keeps following the button's state, here normal.
  EXPECT_EQ(at("Warned/Label")->colorStyleID, 1);
  warned->SetWarning(false);
  EXPECT_EQ(warnText->colorStyleID, 2) << "the warning target's own style comes back";

  plain->SetWarning(true);
  EXPECT_EQ(at("Plain/Label")->colorStyleID, 4);
  plain->SetInteractable(false);
  EXPECT_EQ(at("Plain/Label")->colorStyleID, 3);
  // The warning ends while the button is disabled, so the label must stay at 3 and not fall back
  // to the normal 1.
  plain->SetWarning(false);
  EXPECT_EQ(at("Plain/Label")->colorStyleID, 3) << "disabled wins";
}

}  // namespace
}  // namespace wolf::test
