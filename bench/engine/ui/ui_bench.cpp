/*
 * Measures what a canvas costs when it is drawn, when something on it moves, when nothing changes
 * and when it must batch again. Both groups build their canvas with MakeCanvas and AddImage and
 * step a few frames before measuring, so that the first build is not counted. Work that should be
 * compared with a starting point is reported as a difference of counters.
 */
#include "engine/host/window.h"
#include "engine/render/graphics.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/bench.h"

namespace wolf::bench {
namespace {

constexpr float kFrame = 1.0f / 60;

Ref<Canvas> MakeCanvas() {
  auto canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
  auto scaler = canvas->object().AddComponent<CanvasScaler>();
  scaler->uiScaleMode = ScaleMode::kScaleWithScreenSize;
  scaler->referenceResolution = {750, 1334};
  return canvas;
}

Ref<Image> AddImage(Canvas& canvas, int i, Sprite* sprite) {
  auto object = SceneObject::Create("Icon", &canvas.transform());
  auto rect = object->AddComponent<RectTransform>();
  rect->SetSizeDelta({30, 30});
  // A grid of 20 columns with a pitch of 35, which leaves 5 between icons 30 wide. i = 45 is
  // column 5, row 2, and so lands at (-155, -530).
  rect->SetAnchoredPosition({static_cast<float>(i % 20) * 35 - 330, static_cast<float>(i / 20) * 35 - 600});
  auto image = object->AddComponent<Image>();
  image->SetSprite(sprite);
  return image;
}

// 200 images of one atlas, drawn for real at 540 x 960.
void MeasureAtlasImages() {
  Window window(540, 960, true);
  auto atlas = Make<Texture>(256, 256);
  std::vector<Ref<Sprite>> sprites;
  for (int i = 0; i < 16; ++i) {
    sprites.push_back(Make<Sprite>(*atlas));
    // The atlas is cut into 16 cells of 64 x 64. Sprite 6 is column 2, row 1, so its rect starts
    // at (128, 64).
    sprites.back()->rect = {static_cast<float>(i % 4) * 64, static_cast<float>(i / 4) * 64, 64, 64};
  }
  auto canvas = MakeCanvas();
  for (int i = 0; i < 200; ++i) AddImage(*canvas, i, sprites[static_cast<std::size_t>(i) % sprites.size()]);
  // The draw calls below are read from the last frame, so the canvas has to have been drawn by
  // then.
  Frame::Step(kFrame);
  Frame::Step(kFrame);
  Report("ui.atlas_images_200_draw_calls", Graphics::lastFrame().drawCalls, "calls");
  Report("ui.atlas_images_200_frame", Measure([&] {
                                        Frame::Step(kFrame);
                                        window.Present();
                                        FinishDrawing();
                                      }) * 1e3,
         "ms");
  // Every image moves: the canvas batches again each frame, without filling any mesh.
  int frame = 0;
  Report(
      "ui.atlas_images_200_moving_frame",
      Measure([&] {
        // Moves the first graphic to x = 1 to 6, then 0, and round again. Successive values
        // differ, so a run never sets the position that is already there.
        canvas->graphics().front()->rectTransform().SetAnchoredPosition({static_cast<float>(++frame % 7), 0});
        Canvas::ForceUpdateCanvases();
      }) * 1e6,
      "us");
}

// 1,000 graphics, text among them, that stay as they are.
void MeasureUnchangedCanvas() {
  for (int i = 0; i < 3; ++i) Frame::Step(kFrame);
  // What a frame of an empty scene allocates is the floor: other systems' work.
  const long floor = CountAllocations([] { Frame::Step(kFrame); });
  auto canvas = MakeCanvas();
  auto atlas = Make<Texture>(64, 64);
  auto sprite = Make<Sprite>(*atlas);
  for (int i = 0; i < 1000; ++i) {
    // One in ten is a text, which gives 100 labels and 900 images.
    if (i % 10 == 0) {
      auto object = SceneObject::Create("Label", &canvas->transform());
      object->AddComponent<RectTransform>()->SetSizeDelta({120, 30});
      object->AddComponent<Text>()->SetText("Howl " + std::to_string(i));
    } else {
      AddImage(*canvas, i, sprite);
    }
  }
  // Lets the new canvas do its first build before the counters are read.
  for (int i = 0; i < 3; ++i) Frame::Step(kFrame);
  // Both counters already include the first build, so the report subtracts these values. The first
  // belongs to this canvas; the second is static, so it is not tied to one canvas.
  const int rebuilds = canvas->rebuildCount();
  const long fills = Graphic::populateCount();
  const double seconds = Measure([] { Canvas::ForceUpdateCanvases(); });
  Report("ui.unchanged_canvas_1000_layout_step", seconds * 1e6, "us");
  Report("ui.unchanged_canvas_1000_rebuilds",
         canvas->rebuildCount() - rebuilds + Graphic::populateCount() - fills, "rebuilds");
  Report("ui.unchanged_canvas_1000_allocations",
         static_cast<double>(CountAllocations([] { Canvas::ForceUpdateCanvases(); })), "allocations");
  // The floor was counted before the canvas existed, so subtracting it leaves what the canvas adds
  // to a frame.
  Report("ui.unchanged_canvas_1000_frame_allocations_over_empty",
         static_cast<double>(CountAllocations([] { Frame::Step(kFrame); }) - floor), "allocations");
  // For scale: the same canvas when it must batch everything again.
  Report("ui.changed_canvas_1000_rebatch", Measure([&] {
                                             // Marked inside the lambda, because a canvas marked
                                             // just once would have nothing left to batch after
                                             // the first run.
                                             canvas->MarkDirty();
                                             Canvas::ForceUpdateCanvases();
                                           }) * 1e6,
         "us");
}

const Group kAtlas{"ui.atlas", &MeasureAtlasImages};
const Group kUnchanged{"ui.unchanged", &MeasureUnchangedCanvas};

}  // namespace
}  // namespace wolf::bench
