/*
 * Runs the mesh effects of TEffectUtils on small quads and checks positions, colours and vertex
 * counts, then counts the vertices of a TCircleCornerImage. An effect changes the VertexHelper in
 * place, and Stream() then unrolls it into triangles, six vertices to a quad. Shadows and outlines
 * put their copies first and the original quad last, so that it is drawn on top.
 */
#include <cmath>

#include "engine/ui/ui_fixture.h"
#include "ui_kit/graphics/effect_utils.h"
#include "ui_kit/graphics/kit_images.h"

namespace wolf::test {
namespace {

class VertexEffectsTest : public UiTest {
 protected:
  // A quad from (x0, y0) to (x1, y1) as the helper holds it, in the vertex alpha given.
  static VertexHelper Quad(float x0, float y0, float x1, float y1, std::uint8_t alpha = 255) {
    VertexHelper vh;
    std::array<UIVertex, 4> corners;
    // Clockwise from the upper left. In the stream, vertex 0 is therefore the upper-left corner
    // and vertex 2 the lower-right one.
    const Vector2 at[] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
    for (int i = 0; i < 4; ++i) {
      corners[i].position = Vector3(at[i], 0);
      corners[i].color = {255, 255, 255, alpha};
    }
    vh.AddUIVertexQuad(corners);
    return vh;
  }
  static std::vector<UIVertex> Stream(const VertexHelper& vh) {
    std::vector<UIVertex> stream;
    vh.GetUIVertexStream(stream);
    return stream;
  }
  Ref<SceneObject> holder = SceneObject::Create("holder");
};

TEST_F(VertexEffectsTest, ShadowsGoUnderAndNeverVanish) {
  VertexHelper vh = Quad(0, 0, 10, 10, 128);
  TEffectUtils::ApplyShadow(*holder, vh, Color(0, 0, 0, 1), 2, -3);
  auto stream = Stream(vh);
  ASSERT_EQ(stream.size(), 12u);
  EXPECT_EQ(stream[0].color.a, 128);
  // The lower-right corner (10, 0) moved by (2, -3).
  EXPECT_THAT(stream[2].position, IsNear(Vector3(12, -3, 0)));
  EXPECT_EQ(stream[6].color, (Color32{255, 255, 255, 128}));

  std::vector<UIVertex> faint(1);
  faint[0].color.a = 10;
  // A plain product of the alphas, 1 * 10 / 255, would round to 0; the shadow keeps at least 1.
  TEffectUtils::ApplyShadowZeroAlloc(faint, Color32{0, 0, 0, 1}, 0, 1, 0, 0);
  EXPECT_EQ(faint[0].color.a, 1);

  // Effects leave the mesh alone while the object they are given is inactive.
  holder->SetActive(false);
  VertexHelper untouched = Quad(0, 0, 10, 10);
  TEffectUtils::ApplyShadow(*holder, untouched, kBlack, 1, 1);
  EXPECT_EQ(untouched.currentVertCount(), 4);
}

TEST_F(VertexEffectsTest, OutlinesMakeEightCopiesPerWholeUnitOfWidth) {
  // The width is cut to whole units: 2.7 gives 2 rings, so 2 * 8 copies and the original make 17
  // quads, or 102 vertices. Widths below 1 leave just the original 6.
  for (const auto& [width, count] :
       std::vector<std::pair<float, int>>{{2.7f, 102}, {0.5f, 6}, {-3, 6}, {1, 54}}) {
    VertexHelper vh = Quad(0, 0, 10, 10);
    TEffectUtils::ApplyOutLine(*holder, vh, kBlack, width, 0);
    EXPECT_EQ(Stream(vh).size(), static_cast<std::size_t>(count)) << width;
  }
  VertexHelper vh = Quad(0, 0, 10, 10);
  TEffectUtils::ApplyOutLine(*holder, vh, kBlack, 1, 0);
  auto stream = Stream(vh);
  EXPECT_THAT(stream[2].position, IsNear(Vector3(11, 1, 0)));  // Ring 1 starts at (1, 1).
  EXPECT_EQ(stream[48].color, (Color32{255, 255, 255, 255}));  // The text itself comes last.
}

TEST_F(VertexEffectsTest, GradientsRunFromBottomToTopAndFlatMeshesTakeTheTopColour) {
  VertexHelper vh = Quad(0, 0, 10, 10);
  TEffectUtils::ApplyGradientColor(*holder, vh, Color(1, 0, 0, 1), Color(0, 0, 1, 1));
  auto stream = Stream(vh);
  EXPECT_EQ(stream[0].color, (Color32{255, 0, 0, 255}));  // Upper-left.
  EXPECT_EQ(stream[2].color, (Color32{0, 0, 255, 255}));  // Lower-right.

  // A quad without height: a vertex's place between bottom and top would be 0 / 0, so the effects
  // need a case of their own for it.
  VertexHelper flat = Quad(0, 5, 10, 5);
  TEffectUtils::ApplyGradientColor(*holder, flat, Color(1, 0, 0, 1), Color(0, 0, 1, 1));
  EXPECT_EQ(Stream(flat)[0].color, (Color32{255, 0, 0, 255}));
  TEffectUtils::ApplyPicMask(*holder, flat);
  for (const UIVertex& vertex : Stream(flat)) EXPECT_FALSE(std::isnan(vertex.uv1.y));

  VertexHelper empty;
  TEffectUtils::ApplyPicMask(*holder, empty);
  EXPECT_EQ(empty.currentVertCount(), 0);
  const Rect none = TEffectUtils::GetRect({});
  // Without vertices x is 2^31 and not 0, so the result cannot pass for a rectangle at the origin.
  EXPECT_EQ(none.x, 2147483648.0f);
}

TEST_F(VertexEffectsTest, FlipsSqueezeIntoOneHalfAndMirrorIntoTheOther) {
  auto image = Add<TXImage>("image", {0, 0}, {100, 100});
  VertexHelper vh = Quad(-50, -50, 50, 50);
  // The quad is squeezed from -50..50 into -50..0, and its mirror image fills the right half. The
  // first six stream vertices are the squeezed quad, the last six the mirrored one.
  TEffectUtils::AddFlipLR(image->rectTransform(), vh);
  auto stream = Stream(vh);
  ASSERT_EQ(stream.size(), 12u);
  float minX = 1e9f, maxX = -1e9f;
  for (std::size_t i = 0; i < 6; ++i) {
    minX = std::min(minX, stream[i].position.x);
    maxX = std::max(maxX, stream[i].position.x);
  }
  EXPECT_EQ(minX, -50);
  EXPECT_EQ(maxX, 0);
  for (std::size_t i = 6; i < 12; ++i) EXPECT_GE(stream[i].position.x, 0);

  VertexHelper empty;
  TEffectUtils::AddFlipLR(image->rectTransform(), empty);
  EXPECT_EQ(empty.currentVertCount(), 0);
}

TEST_F(VertexEffectsTest, RoundedCornersAreOneFan) {
  auto image = Add<TCircleCornerImage>("round", {0, 0}, {100, 60});
  image->SetSprite(Make<Sprite>(*Make<Texture>(8, 8)).get());
  Canvas::ForceUpdateCanvases();
  // One centre and 7 points on each of the 4 corners: 1 + 4 * 7 = 29.
  EXPECT_EQ(image->mesh().vertices.size(), 29u);
  image->smoothDelta = 0;
  // Setting the field does not ask for a new mesh, so the image has to be marked dirty before the
  // update.
  image->SetVerticesDirty();
  Canvas::ForceUpdateCanvases();
  // Without smoothing a corner is a single point: 1 + 4 = 5.
  EXPECT_EQ(image->mesh().vertices.size(), 5u);
}

}  // namespace
}  // namespace wolf::test
