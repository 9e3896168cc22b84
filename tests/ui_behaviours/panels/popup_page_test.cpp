#include "engine/ui/canvas.h"
#include "support/gallery.h"
#include "ui_kit/text/ttext.h"

namespace wolf::test {
namespace {

struct Phone {
  int width, height;
};

// The pop-up of the gallery's Panels page, opened and closed by taps, on phones whose canvases scale
// 1 and 2, while a script switches the UI root that holds it off and on again.
class PopupPageTest : public PackedGallery, public testing::WithParamInterface<Phone> {
 protected:
  PopupPageTest() : PackedGallery(GetParam().width, GetParam().height, {}) { Open("panels", 20); }

  static std::string Status() { return SceneObject::Find("status")->GetComponent<TText>()->text(); }
  // The screen point of the named object's centre, through the camera of its canvas when it has one.
  static Vector2 At(std::string_view name) {
    const auto object = SceneObject::Find(std::string(name));
    EXPECT_TRUE(object) << name;
    if (!object) return Vector2(0);
    const Camera* camera = object->GetComponentInParent<Canvas>()->rootCanvas().eventCamera();
    const Vector3 world = object->transform().position();
    return Vector2(camera ? camera->WorldToScreenPoint(world) : world);
  }
  void SwitchRoot(bool on) { Run(fmt::format("UIAutoRoot.instance.sceneObject:SetActive({})", on)); }
  // Found while it is shown.
  static Ref<SceneObject> Popup() { return SceneObject::Find("popup_panel(Clone)"); }
};

TEST_P(PopupPageTest, APopUpSwitchedOffMidAnimationStillOpensClosesAndGoes) {
  Tap(At("open"));
  StepSeconds(0.1f);
  const Ref<SceneObject> popup = Popup();
  ASSERT_TRUE(popup);
  const Transform& card = *popup->transform().Find("Card");
  SwitchRoot(false);
  StepSeconds(0.3f);
  EXPECT_EQ(Status(), "opened: the open animation has ended");
  SwitchRoot(true);
  Step();
  Keep(fmt::format("popup_reopened_{}x{}", GetParam().width, GetParam().height));
  EXPECT_THAT(card.localScale(), IsNear(Vector3(1)));
  EXPECT_FLOAT_EQ(card.object().GetComponent<CanvasGroup>()->alpha(), 1) << "shown whole, not half faded in";

  Tap(At("close"));
  StepSeconds(0.1f);
  SwitchRoot(false);
  StepSeconds(0.3f);
  EXPECT_EQ(Status(), "closed: the panel is hidden, ready to open again");
  SwitchRoot(true);
  Step();
  EXPECT_FALSE(popup->activeSelf()) << "not left on screen half closed";

  Tap(At("open"));
  StepSeconds(0.4f);
  Tap(At("dispose"));
  StepSeconds(0.1f);
  SwitchRoot(false);
  StepSeconds(0.3f);
  EXPECT_EQ(Status(), "disposed: the next open makes a new panel");
  EXPECT_FALSE(popup);
  SwitchRoot(true);
  Tap(At("open"));
  StepSeconds(0.4f);
  ASSERT_TRUE(Popup()) << "the next open makes a new one";
  EXPECT_TRUE(Popup()->activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Phones, PopupPageTest, testing::Values(Phone{540, 960}, Phone{1080, 2400}),
                         [](const auto& info) {
                           return fmt::format("{}x{}", info.param.width, info.param.height);
                         });

}  // namespace
}  // namespace wolf::test
