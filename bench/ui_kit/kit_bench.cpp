/*
 * Each of the two groups builds a scene of its own under a canvas, runs it a few times, then
 * reports counts and timings from it. The masked-image group steps whole frames through a window
 * and times them to the end of their drawing. The text group never steps a frame: it dirties one
 * text and rebuilds it directly. The order matters, since the counts describe work that earlier
 * frames or rebuilds have already done.
 */
#include "engine/host/window.h"
#include "engine/render/graphics.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "support/bench.h"
#include "ui_kit/graphics/kit_images.h"
#include "ui_kit/graphics/pixel_mask.h"
#include "ui_kit/text/ttext.h"

namespace wolf::bench {
namespace {

constexpr float kFrame = 1.0f / 60;

// Returns the rectangle rather than the object, so callers go through object() to add their
// graphic beside it.
Ref<RectTransform> Rectangle(Transform& parent, Vector2 at, Vector2 size) {
  auto object = SceneObject::Create("Item", &parent);
  auto rect = object->AddComponent<RectTransform>();
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(at);
  return rect;
}

// 200 kit images under one clip mask, all with the same split-alpha atlas: one shared material and one
// draw call, drawn for real at 540 x 960.
void MeasureMaskedImages() {
  Window window(540, 960, true);
  auto canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
  auto mask = Rectangle(canvas->transform(), {0, 0}, {500, 900})->object().AddComponent<TPixelMask>();
  auto atlas = Make<Texture>(256, 256);
  auto alpha = Make<Texture>(256, 256);
  std::vector<Ref<Sprite>> sprites;
  for (int i = 0; i < 16; ++i) {
    sprites.push_back(Make<Sprite>(*atlas));
    const int row = i / 4;
    // Sixteen 64 x 64 tiles cover the 256 x 256 atlas; i = 6 gives row 1, column 2 and so the
    // rectangle (128, 64, 64, 64).
    sprites.back()->rect = {static_cast<float>(i % 4) * 64, static_cast<float>(row) * 64, 64, 64};
    sprites.back()->alphaTexture = alpha;
  }
  for (int i = 0; i < 200; ++i) {
    const int row = i / 14;
    // A pitch of 35 keeps the 30-unit images 5 apart, so none overlap. The last, i = 199, lies in
    // row 14, column 3, at (-125, 90).
    const Vector2 at(static_cast<float>(i % 14) * 35 - 230, static_cast<float>(row) * 35 - 400);
    auto image = Rectangle(mask->transform(), at, {30, 30})->object().AddComponent<TXImage>();
    image->SetSprite(sprites[static_cast<std::size_t>(i) % sprites.size()]);
  }
  Frame::Step(kFrame);
  Frame::Step(kFrame);
  Report("ui_kit.masked_images_200_materials", static_cast<double>(TEffectUtils::managedMaterials().size()),
         "materials");
  // Reads the first entry without a check, so the mask must hold a material by now.
  Report("ui_kit.masked_images_200_mask_uses", mask->managedMaterials().begin()->second.count,
         "registrations");
  Report("ui_kit.masked_images_200_draw_calls", Graphics::lastFrame().drawCalls, "calls");
  Report("ui_kit.masked_images_200_frame", Measure([&] {
                                             Frame::Step(kFrame);
                                             window.Present();
                                             // Without this wait the figure would leave out
                                             // drawing still running on other threads.
                                             FinishDrawing();
                                           }) * 1e3,
         "ms");
}

// Rebuilding the mesh of a 200-character text with an outline: the toolkit's layout, then the passes.
void MeasureOutlinedText() {
  auto canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
  auto text = Rectangle(canvas->transform(), {0, 0}, {500, 400})->object().AddComponent<TText>();
  std::string words;
  while (words.size() < 200) words += "The pack runs at dusk. ";
  // Nine copies of the 23-character sentence make 207 characters, cut here to exactly 200.
  words.resize(200);
  text->SetText(words);
  text->SetFontSize(20);
  text->isOutLine = true;
  text->outLineDistance = {1, 1};
  const auto rebuild = [&] {
    // Dirtied before every rebuild, so that each call has a mesh to make again.
    text->SetVerticesDirty();
    text->Rebuild();
  };
  for (int i = 0; i < 10; ++i) rebuild();  // Warm: the glyphs are in the atlas, the lists grown.
  Report("ui_kit.outlined_text_200_rebuild", Measure(rebuild) * 1e3, "ms");
  Report("ui_kit.outlined_text_200_rebuild_allocations", static_cast<double>(CountAllocations([&] {
           for (int i = 0; i < 10; ++i) rebuild();
         })),
         "per 10 rebuilds");
  Report("ui_kit.outlined_text_200_vertices", static_cast<double>(text->mesh().vertices.size()), "vertices");
}

const Group kMaskedImages{"ui_kit.masked_images", &MeasureMaskedImages};
const Group kOutlinedText{"ui_kit.outlined_text", &MeasureOutlinedText};

}  // namespace
}  // namespace wolf::bench
