/*
 * Sets up tweens of colour, material, sprite and text, mostly shows single values through
 * ShowFrame, and reads the result back from the graphic, renderer or material. A tween either
 * finds its target on its own object or has it assigned to a field first. With the linear, forward
 * setup of the fixture the value passed in is also the mix between the two ends, which is where
 * the expected numbers come from. Time passes only where the end of a list or the phase between
 * two plays matters.
 */
#include "ui_kit/animation/graphic_tweens.h"
#include "engine/image/texture.h"
#include "engine/render/material.h"
#include "engine/ui/ui_fixture.h"
#include "ui_kit/animation/sprite_frames.h"
#include "ui_kit/text/ttext.h"

namespace wolf::test {
namespace {

class GraphicTweensTest : public UiTest {
 protected:
  // A linear curve shown forward, so that ShowFrame(v) applies v.
  template <class T>
  static void Linear(T& tween) {
    // With another curve or direction the value passed in would no longer be the mix, and the
    // expected numbers below would not hold.
    tween.animationCurve = AnimationCurve::Linear(0, 0, 1, 1);
    tween.mClock = true;
  }
};

TEST_F(GraphicTweensTest, AColourTweenColoursTheGraphicsItFoundFirst) {
  const auto root = Add<Image>("Root", {0, 0}, {100, 100});
  const auto child = Add<Image>("Child", {0, 0}, {50, 50}, &root->transform());
  const auto off = Add<Image>("Off", {0, 0}, {50, 50}, &root->transform());
  off->object().SetActive(false);
  const auto tween = root->object().AddComponent<ColorAnimation>();
  Linear(*tween);
  tween->from = kBlack;
  tween->to = kWhite;
  tween->ShowFrame(0.5f);
  EXPECT_FLOAT_EQ(child->color().r, 0.5f);
  EXPECT_FLOAT_EQ(off->color().r, 1);  // Inactive children are left out.
  // The array is kept: a graphic added later is not coloured, a destroyed one is skipped.
  const auto later = Add<Image>("Later", {0, 0}, {50, 50}, &root->transform());
  // The kept array still refers to this child, so the next ShowFrame has to step over a dead entry
  // and still colour the root.
  DestroyImmediate(child.get());
  tween->ShowFrame(0.25f);
  EXPECT_FLOAT_EQ(root->color().r, 0.25f);
  EXPECT_FLOAT_EQ(later->color().r, 1);
  // Dropping the array makes the next ShowFrame search again, which is how the later graphic gets
  // its colour.
  tween->ClearCache();
  tween->ShowFrame(0.75f);
  EXPECT_FLOAT_EQ(later->color().r, 0.75f);
  // A curve beyond 1 stops at the end colour.
  tween->animationCurve = AnimationCurve::Linear(0, 0, 1, 2);
  // The curve gives 2 here, so an unlimited mix from black to white would ask for a red of 2.
  tween->ShowFrame(1);
  EXPECT_FLOAT_EQ(later->color().r, 1);
}

TEST_F(GraphicTweensTest, MaterialTweensChangeTheRenderersOwnMaterial) {
  const auto object = SceneObject::Create("Banner");
  const auto renderer = object->AddComponent<MeshRenderer>();
  const auto shared = Material::FromShaderName("UI/Default");
  renderer->SetSharedMaterial(shared.get());
  const auto colour = object->AddComponent<MatColorAnimation>();
  Linear(*colour);
  colour->to = kBlack;
  // The from colour stays at its default, whose green has to be 1 for the midpoint with black to
  // be 0.5.
  colour->ShowFrame(0.5f);
  EXPECT_FLOAT_EQ(renderer->material()->color().g, 0.5f);
  EXPECT_FLOAT_EQ(shared->color().g, 1);  // The shared one is untouched.
  const auto uv = object->AddComponent<MatUVAnimation>();
  Linear(*uv);
  uv->vSpeed = 2;
  // The offset is speed times value: 2 * 0.5 = 1 for v, and 0.5 for u at its default speed.
  uv->ShowFrame(0.5f);
  EXPECT_THAT(renderer->material()->GetTextureOffset("_MainTex"), IsNear(Vector2(0.5f, 1)));
  // Without a renderer nothing happens.
  SceneObject::Create("Bare")->AddComponent<MatColorAnimation>()->ShowFrame(0.5f);
}

TEST_F(GraphicTweensTest, AShaderTweenDrivesOneMaterialProperty) {
  const auto tween = SceneObject::Create("Mask")->AddComponent<ShaderAnimation>();
  Linear(*tween);
  tween->ShowFrame(0.5f);  // No material yet: nothing.
  const auto material = Material::FromShaderName("UI/Default");
  tween->mat = material;
  tween->shaderName = "_Cut";
  tween->ShowFrame(0.5f);
  EXPECT_FLOAT_EQ(material->GetFloat("_Cut"), 0.5f);
  tween->animationType = ShaderAnimationType::kVector;
  tween->fromV = {0, 0, 1};
  tween->toV = {2, 4, 4};
  // The x and y parts mix linearly, from 0 to 2 and from 0 to 4, which gives 1 and 2.
  tween->ShowFrame(0.5f);
  // z halfway between the reciprocals of 1 and 4: 1 / 0.625.
  EXPECT_THAT(material->GetVector("_Cut"), IsNear(Vector4(1, 2, 1.6f, 0)));
  // Reciprocals serve ends of the same sign. With a zero end or opposite signs the mix is linear:
  // -2 + 4 * 0.25 = -1, where reciprocals would give -4. For -1 and -4 the mean reciprocal is
  // -0.625, hence -1.6. The values 0 and 1 give the ends themselves.
  const std::vector<std::tuple<float, float, float, float>> cases{
      {0, 4, 0.5f, 2}, {-2, 2, 0.25f, -1}, {2, 8, 1, 8}, {2, 8, 0, 2}, {-1, -4, 0.5f, -1.6f}};
  for (const auto& [from, to, v, z] : cases) EXPECT_FLOAT_EQ(ShaderAnimation::ReciprocalLerp(from, to, v), z);
  tween->animationType = ShaderAnimationType::kColor;
  tween->ShowFrame(0.5f);
  EXPECT_FLOAT_EQ(material->GetColor("_Cut").r, 0.5f);
}

TEST_F(GraphicTweensTest, FrameAnimationsShowTheirListsAndRefuseFramesBeyondThem) {
  const auto texture = Make<Texture>(64, 32);
  std::vector<Ref<Sprite>> sprites;
  // The pivot lies at pixel (4, 8) of each 16 by 32 sprite. The last sprite spans x from 40 to 56
  // and so fits the texture's width of 64.
  for (int i = 0; i < 3; ++i)
    sprites.push_back(Make<Sprite>(*texture, Rect{i * 20.0f, 0, 16, 32}, Vector2(4, 8)));
  const auto image = Add<Image>("Flame", {0, 0}, {10, 10});
  const auto frames = image->object().AddComponent<ImageAnimation>();
  frames->image = image;
  frames->sprites = sprites;
  frames->ShowFrame(1);
  EXPECT_EQ(image->sprite(), sprites[1].get());
  // Showing a frame also fits the rectangle to the sprite: its size is taken over, and the pivot
  // becomes a fraction, 4 / 16 and 8 / 32.
  EXPECT_THAT(image->rectTransform().rect().size(), IsNear(Vector2(16, 32)));
  EXPECT_THAT(image->rectTransform().pivot(), IsNear(Vector2(0.25f, 0.25f)));
  // Valid indices are 0 to 2, so 3 logs an error and the former sprite stays.
  frames->ShowFrame(3);
  EXPECT_EQ(TakeErrors("sprites out of size 3 3"), 1);
  EXPECT_EQ(image->sprite(), sprites[1].get());
  frames->fps = 30;
  frames->Play();
  // At 30 frames a second this covers six frames, twice the list, so the play has to end by itself
  // and hold the last sprite.
  StepSeconds(0.2f);
  EXPECT_FALSE(frames->isPlaying());
  EXPECT_EQ(image->sprite(), sprites[2].get());  // And no error.

  const auto renderer = SceneObject::Create("Sprite")->AddComponent<SpriteRenderer>();
  const auto flip = renderer->object().AddComponent<SpriteAnimation>();
  flip->image = renderer;
  flip->sprites = sprites;
  flip->ShowFrame(2);
  EXPECT_EQ(renderer->sprite.get(), sprites[2].get());
  flip->ShowFrame(-1);
  EXPECT_EQ(renderer->sprite.get(), sprites[2].get());
}

TEST_F(GraphicTweensTest, ClockAlignedTextsShowTheSameFrameWhenEverTheyStarted) {
  const auto make = [&](const char* name) {
    const auto text = Add<TText>(name, {0, 0}, {200, 50});
    // The object stays inactive until the fields are set, so that the automatic play starts at
    // activation with its texts, rate and alignment in place.
    text->object().SetActive(false);
    const auto frames = text->object().AddComponent<TextAnimation>();
    frames->text = text;
    frames->texts = {"Howl", "Hunt", "Rest"};
    frames->clockAlign = true;
    frames->isLoop = true;
    frames->fps = 4;
    frames->isAutoPlay = true;
    return frames;
  };
  const auto first = make("First");
  const auto second = make("Second");
  first->object().SetActive(true);
  // This is 1.48 frames at 4 frames a second, so plays counted from their own start would show
  // different words.
  StepSeconds(0.37f);
  second->object().SetActive(true);
  // Comparing after each step also covers the moments at which the word changes, where a small
  // difference in phase would show.
  for (int i = 0; i < 40; ++i) {
    Step();
    EXPECT_EQ(first->text->text(), second->text->text()) << i;
  }
}

}  // namespace
}  // namespace wolf::test
