/*
 * Drives a two-bone skeleton through the spine controller, mostly by Lua calls, and reads the
 * result from the skeleton's bones and the built mesh. The fixture registers the skeleton data
 * before it spawns the object whose graphic loads it by name, then steps one frame before the
 * tests begin. The checks cover which skins draw, the objects that follow bones, and how play,
 * sample and clear change the head's angle over time.
 */
#include "engine/ui/graphic.h"
#include "support/engine_test.h"
#include "ui_behaviours/scene/spine_ctrl.h"

namespace wolf::test {
namespace {

// A body with a head that nods 20 degrees over a second; a face in one skin, a collar in another.
constexpr const char* kSkeleton = R"(return SkeletonData {
  bones = { { name = "root" }, { name = "head", parent = "root", y = 40 } },
  slots = { { name = "body", bone = "root", attachment = "body" },
            { name = "face", bone = "head", attachment = "face" },
            { name = "neck", bone = "head", attachment = "collar" } },
  skins = {
    { name = "default", attachments = { { slot = "body", name = "body", width = 60, height = 40 } } },
    { name = "grey", attachments = { { slot = "face", name = "face", width = 20, height = 20, uv = { 0, 0, 0.5, 1 } } } },
    { name = "collar", attachments = { { slot = "neck", name = "collar", y = -10, width = 24, height = 4 } } },
  },
  animations = { { name = "nod", timelines = {
    { bone = "head", property = "rotation", curve = { keys = {
      { time = 0, value = 0, inTangent = 40, outTangent = 40 }, { time = 0.5, value = 20, inTangent = 0, outTangent = 0 },
      { time = 1, value = 0, inTangent = -40, outTangent = -40 } } } } } } },
})";

class SkeletonTest : public EngineTest {
 protected:
  SkeletonTest() {
    UseContent({{"resources/wolf_skeleton.lua", kSkeleton}});
    // The spine path '.' points at the controller's own object, which carries the graphic.
    Spawn(R"(Object { name = 'Canvas', Canvas {},
      Object { name = 'Wolf', RectTransform {}, SkeletonGraphic { skeletonDataAsset = 'wolf_skeleton', initialSkinName = 'grey' },
               SpineCtrl { spine = '.' } } })");
    ctrl = SceneObject::Find("Wolf")->GetComponent<SpineCtrl>();
    SetGlobal("ctrl", ctrl.get());
    Step();
  }
  float HeadTurn() { return ctrl->spine->skeleton()->FindBone("head")->rotation; }
  std::size_t Quads() {
    // The mesh is rebuilt first so that it shows the latest skin. Each attachment is one quad of 4
    // vertices, so body and face give 8 / 4 = 2.
    ctrl->spine->Rebuild();
    return ctrl->spine->mesh().vertices.size() / 4;
  }
  Ref<SpineCtrl> ctrl;
};

TEST_F(SkeletonTest, SkinsCombineAndBonesAreFollowedOnce) {
  EXPECT_EQ(Quads(), 2) << "the body from the default skin, the face from grey";
  // The body still comes from the default skin, which is not in the list, and the unknown name is
  // passed over: body, face and collar make 3.
  Lua("ctrl:CombineSkin({ 'grey', 'collar', 'nothing' })");
  EXPECT_EQ(Quads(), 3);
  Lua(R"(
    assert(ctrl:HasBone('head') and not ctrl:HasBone('tail'))
    local follower = ctrl:GetBoneFollower('head')
    assert(follower ~= nil and ctrl:GetBoneFollower('head') == follower)
    assert(follower.sceneObject.name == 'head' and follower.transform.parent == ctrl.transform)
    assert(ctrl:GetBoneFollower('tail') == nil)
  )");
  // Asking for an unknown bone must not leave a child object behind.
  EXPECT_FALSE(ctrl->transform().Find("tail"));
  const auto head = ctrl->boneMap.at("head");
  EXPECT_THAT(head->transform().localPosition(), IsNear(Vector3(0, 40, 0)));
}

TEST_F(SkeletonTest, AnimationsPlaySampleAndClear) {
  Lua("local entry = ctrl:PlayAnim('nod', true, 0); assert(entry.animationName == 'nod' and entry.loop)");
  StepSeconds(0.5f);
  EXPECT_NEAR(HeadTurn(), 20, 0.5f);
  StepSeconds(0.5f);
  EXPECT_NEAR(HeadTurn(), 0, 0.5f) << "back after the loop's second";
  const auto follower = ctrl->GetBoneFollower("head");

  Lua("ctrl:Sample('nod', 0.5)");
  EXPECT_NEAR(HeadTurn(), 20, 0.01f);
  // Time goes on but the sampled angle stays, and the follower turns with the bone.
  StepSeconds(0.3f);
  EXPECT_NEAR(HeadTurn(), 20, 0.01f) << "the sampled pose holds";
  EXPECT_NEAR(follower->transform().localEulerAngles().z, 20, 0.01f);

  // The third argument is the start time: from 0.5, half a second more reaches the key at 1, where
  // the angle is 0. A start at 0 would give 20.
  Lua("ctrl:PlayAnim('nod', false, 0.5)");
  StepSeconds(0.5f);
  EXPECT_NEAR(HeadTurn(), 0, 0.5f) << "a play runs at time scale 1 again";

  // The speed set before the play holds for it. Half a second at 0.5 is 0.25 into the curve,
  // midway between the first two keys; their tangents of 40 and 0 give 20 / 2 + 40 * 0.5 / 8 =
  // 12.5.
  Lua("ctrl:SetTimeScale(0.5); ctrl:PlayAnim('nod', false, 0)");
  StepSeconds(0.5f);
  EXPECT_NEAR(HeadTurn(), 12.5f, 0.5f) << "half speed: a quarter of the way";

  Lua("assert(ctrl:GetDuration('nod') == 1) ctrl:ClearAnim()");
  Step();
  EXPECT_EQ(HeadTurn(), 0);
  // An unknown animation raises an error that names it, whereas an unknown bone gives nil.
  EXPECT_NE(LuaError("ctrl:GetDuration('howl')").find("howl"), std::string::npos);
  EXPECT_NE(LuaError("ctrl:PlayAnim('howl', true, 0)").find("howl"), std::string::npos);
  Lua("ctrl:SetColor(Engine.Color(1, 0, 0, 1))");
  EXPECT_EQ(ctrl->spine->color(), Color(1, 0, 0, 1));
}

}  // namespace
}  // namespace wolf::test
