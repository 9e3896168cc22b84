/*
 * Checks how graphics on a canvas become meshes, batches and raycast hits. Most tests add graphics
 * to the fixture's canvas, step a frame so that it rebuilds, and then read its batches, vertices
 * and counters. Several changes made before one step are thus seen together. The last test needs
 * no canvas: it works on the vertex helper and the pooled lists alone.
 */
#include "engine/base/error.h"
#include "engine/host/application.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_fixture.h"

namespace wolf::test {
namespace {

class CanvasTest : public UiTest {
 protected:
  // A sprite of an atlas, in pixels.
  Ref<Sprite> Piece(Rect rect, Vector4 border = {}) {
    // Pieces all come from the one atlas, so images that show them share a texture and can be
    // drawn in one batch.
    auto sprite = Make<Sprite>(*atlas);
    sprite->rect = rect;
    sprite->border = border;
    return sprite;
  }
  Ref<Texture> atlas = Make<Texture>(64, 64);
};

TEST_F(CanvasTest, NeighboursThatShareMaterialAndTextureDrawTogether) {
  std::vector<Ref<Image>> icons;
  for (int i = 0; i < 3; ++i) {
    icons.push_back(Add<Image>("Icon", {i * 50.0f, 0}, {40, 40}));
    icons.back()->SetSprite(Piece({0, 0, 16, 16}));
  }
  Step();
  ASSERT_EQ(canvas->batches().size(), 1u);
  // Three quads of two triangles each: 3 * 6 = 18 indices.
  EXPECT_EQ(canvas->batches()[0].indexCount, 18);
  EXPECT_EQ(canvas->batches()[0].texture, atlas.get());
  // A text between them needs its font's texture, and so splits the run.
  auto label = Add<Text>("Label", {0, 100}, {200, 50});
  label->SetText("Hi");
  // Index 1 puts the label right after the first icon in drawing order, which leaves batches of
  // one icon, the label and two icons.
  label->transform().SetSiblingIndex(1);
  Step();
  ASSERT_EQ(canvas->batches().size(), 3u);
  EXPECT_EQ(canvas->batches()[1].texture, &Font::Default().texture());
  // So does a material of its own.
  label->transform().SetAsLastSibling();
  icons[1]->SetMaterial(Make<Material>());
  Step();
  // With the label last, the icon in the middle stands alone by its material: icon, icon, icon,
  // label.
  EXPECT_EQ(canvas->batches().size(), 4u);
}

TEST_F(CanvasTest, ACanvasThatDidNotChangeRebuildsNothing) {
  auto image = Add<Image>("Image", {0, 0}, {100, 100});
  Step();
  // The counters run on, and the fill counter is shared by all graphics, so the test compares with
  // these values and not with zero.
  const int rebuilds = canvas->rebuildCount();
  const long fills = Graphic::populateCount();
  Step(5);
  EXPECT_EQ(canvas->rebuildCount(), rebuilds);
  EXPECT_EQ(Graphic::populateCount(), fills);
  // Moving it rebatches without filling its mesh again; a new colour fills it once.
  image->rectTransform().SetAnchoredPosition({10, 0});
  Step();
  EXPECT_EQ(canvas->rebuildCount(), rebuilds + 1);
  EXPECT_EQ(Graphic::populateCount(), fills);
  // The middle of the 540 wide screen is at 270; the image is moved by 10, and its left edge lies
  // half its width, 50, further left.
  EXPECT_FLOAT_EQ(canvas->vertices()[0].position.x, 270 + 10 - 50);
  image->SetColor({1, 0, 0, 1});
  // Three steps but one rebuild: the change is used up by the first.
  Step(3);
  EXPECT_EQ(canvas->rebuildCount(), rebuilds + 2);
  EXPECT_EQ(Graphic::populateCount(), fills + 1);
  EXPECT_EQ(canvas->vertices()[0].color, (Color32{255, 0, 0, 255}));
  // A canvas group fades what is below it.
  canvas->object().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  Step();
  // Half of 255 is 127.5, which rounds up to 128.
  EXPECT_EQ(canvas->vertices()[0].color.a, 128);
  image->SetEnabled(false);
  Step();
  EXPECT_TRUE(canvas->batches().empty());
}

TEST_F(CanvasTest, AScalerFitsTheReferenceSizeAndAResizedWindowLaysTheUiOutAgain) {
  auto scaler = canvas->object().AddComponent<CanvasScaler>();
  scaler->uiScaleMode = ScaleMode::kScaleWithScreenSize;
  scaler->referenceResolution = {750, 1334};
  // A width of 0 is what the bar has beyond its anchors, and these are set to span the whole width
  // below, so it becomes 750 wide.
  auto bar = Add<Image>("Bar", {0, 0}, {0, 100});
  bar->rectTransform().SetAnchorMin({0, 1});
  bar->rectTransform().SetAnchorMax({1, 1});
  bar->rectTransform().SetPivot({0.5f, 1});
  Step();
  // The factor follows the width alone: 540 / 750 = 0.72. With matchWidthOrHeight at 1, below, it
  // follows the height alone.
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 540.0f / 750);
  EXPECT_FLOAT_EQ(bar->rectTransform().rect().width, 750);
  const auto corners = bar->rectTransform().GetWorldCorners();
  EXPECT_THAT(Vector2(corners[1]), IsNear(Vector2(0, 960)));  // The screen's top-left.
  scaler->matchWidthOrHeight = 1;
  Step();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 960.0f / 1334);

  Screen::Resize(1080, 1920);
  Step();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1920.0f / 1334);
  EXPECT_THAT(Vector2(bar->rectTransform().GetWorldCorners()[2]), IsNear(Vector2(1080, 1920), 0.01f));
  // The vertices are in screen pixels, with the scale already applied, so the right edge is at
  // 1080 and not in the units of the reference size.
  EXPECT_FLOAT_EQ(canvas->vertices()[2].position.x, 1080);
  // Crossed or empty settings scale by 1, never by 0 or NaN.
  scaler->referenceResolution = {0, 0};
  Step();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);
}

TEST_F(CanvasTest, ImagesSliceFillAndKeepTheirAspect) {
  auto image = Add<Image>("Image", {0, 0}, {100, 50});
  image->SetSprite(Piece({0, 0, 32, 32}, {8, 8, 8, 8}));
  image->SetType(ImageType::kSliced);
  Step();
  // The borders cut the image into 3 x 3 patches of 6 indices each. Leaving out the centre takes
  // away one patch.
  EXPECT_EQ(image->mesh().indices.size(), 9u * 6);
  EXPECT_FLOAT_EQ(image->mesh().vertices[2].position.x, -50 + 8);  // Borders keep their size.
  image->SetFillCenter(false);
  Step();
  EXPECT_EQ(image->mesh().indices.size(), 8u * 6);

  // Adds up the triangle areas, each half of a cross product without its sign. This checks the
  // amount filled without depending on how a fill method cuts its triangles.
  const auto area = [&] {
    float total = 0;
    const auto& mesh = image->mesh();
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
      const Vector3 a = mesh.vertices[mesh.indices[i]].position,
                    b = mesh.vertices[mesh.indices[i + 1]].position,
                    c = mesh.vertices[mesh.indices[i + 2]].position;
      total += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return total;
  };
  image->SetType(ImageType::kFilled);
  struct Case {
    FillMethod method;
    float amount;
    int origin;
    float expected;  // Of 100 x 50.
  };
  // The whole image is 100 x 50 = 5000, so 0.3 of it is 1500 and a quarter turn 1250. An amount of
  // 0 must leave no area at all.
  for (const Case& c :
       {Case{FillMethod::kHorizontal, 0.3f, 0, 1500}, Case{FillMethod::kVertical, 0.5f, 1, 2500},
        Case{FillMethod::kRadial360, 0.25f, 0, 1250}, Case{FillMethod::kRadial360, 0.5f, 3, 2500},
        Case{FillMethod::kRadial180, 0.5f, 0, 2500}, Case{FillMethod::kRadial90, 1, 2, 5000},
        Case{FillMethod::kRadial360, 0, 0, 0}}) {
    image->SetFillMethod(c.method);
    image->SetFillAmount(c.amount);
    image->SetFillOrigin(c.origin);
    Step();
    EXPECT_NEAR(area(), c.expected, 1) << static_cast<int>(c.method) << " " << c.amount;
  }
  image->SetFillMethod(FillMethod::kHorizontal);
  image->SetFillAmount(0.5f);
  image->SetFillOrigin(1);
  Step();
  EXPECT_FLOAT_EQ(image->mesh().vertices[0].position.x, 0);  // The right half.
  // The sprite covers u from 0 to 32 / 64 = 0.5, and the right half of it begins at 0.25.
  EXPECT_FLOAT_EQ(image->mesh().vertices[0].uv0.x, 0.25f);   // Of the sprite's 32 of 64 pixels.

  image->SetType(ImageType::kSimple);
  image->SetPreserveAspect(true);
  Step();
  // A square sprite in a 100 x 50 rectangle is held to 50 x 50, which puts its left edge at -25.
  EXPECT_FLOAT_EQ(image->mesh().vertices[0].position.x, -25);  // A square in the middle.
  image->SetNativeSize();
  EXPECT_EQ(image->rectTransform().sizeDelta(), Vector2(32, 32));
}

TEST_F(CanvasTest, NestedCanvasesDrawInTheirOwnOrderAndHitFirstWhenOnTop) {
  auto lower = Add<Image>("Lower", {0, 0}, {100, 100});
  auto popup = SceneObject::Create("Popup", &canvas->transform());
  popup->AddComponent<RectTransform>();
  auto nested = popup->AddComponent<Canvas>();
  popup->AddComponent<GraphicRaycaster>();
  // Gives the nested canvas its own place in the order instead of its parent's. It also gathers
  // the graphics below it, so each canvas has one.
  nested->overrideSorting = true;
  nested->sortingOrder = 5;
  auto upper = Add<Image>("Upper", {0, 0}, {50, 50}, &popup->transform());
  Step();
  EXPECT_EQ(canvas->graphics().size(), 1u);
  EXPECT_EQ(nested->graphics().size(), 1u);
  std::vector<RaycastResult> hits;
  events->RaycastAll(Screen({0, 0}), hits);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject.get(), &upper->object());
  nested->sortingOrder = -1;
  // No step is needed in between: the raycast reads the sorting order as it is now.
  events->RaycastAll(Screen({0, 0}), hits);
  EXPECT_EQ(hits[0].gameObject.get(), &lower->object());
  // The list runs from the lowest order to the highest, so -1 comes first.
  EXPECT_EQ(Canvas::All().front(), nested.get());
}

}  // namespace
}  // namespace wolf::test

namespace wolf::test {
namespace {

TEST(VertexHelperTest, AQuadBecomesTheTriangleStreamThatTextPassesRead) {
  VertexHelper helper;
  UIVertex corners[4];
  // The x of each corner holds its number, so the order of the stream can be read back from the
  // positions.
  for (int i = 0; i < 4; ++i) corners[i].position.x = static_cast<float>(i);  // Upper-left first, clockwise.
  helper.AddUIVertexQuad(corners);
  auto stream = ListPool<UIVertex>::Take();
  helper.GetUIVertexStream(*stream);
  std::vector<float> order;
  for (const UIVertex& vertex : *stream) order.push_back(vertex.position.x);
  // The quad is cut along the diagonal from 0 to 2, into the triangles 0, 1, 2 and 2, 3, 0.
  EXPECT_EQ(order, (std::vector<float>{0, 1, 2, 2, 3, 0}));
  // Back as a stream, and read back the same.
  helper.Clear();
  helper.AddUIVertexTriangleStream(*stream);
  // A stream repeats the shared corners, so the quad comes back with 6 vertices and not 4. Valid
  // indices end at 5, and a triangle that names 6 is refused.
  EXPECT_EQ(helper.currentVertCount(), 6);
  EXPECT_THROW(helper.AddTriangle(0, 1, 6), Error);
  // A list handed back keeps its memory for the next taker.
  const auto* memory = stream->data();
  { auto drop = std::move(stream); }
  auto again = ListPool<UIVertex>::Take();
  EXPECT_TRUE(again->empty());
  EXPECT_EQ(again->data(), memory);
  EXPECT_GE(again->capacity(), 6u);
}

}  // namespace
}  // namespace wolf::test
