#include "engine/scene/frame.h"
#include "engine/scene/scene_object.h"
#include "engine/script/interpreter.h"
#include "engine/types/type_builder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "support/bench.h"
#include "ui_kit/list/t_list.h"

namespace wolf::bench {
namespace {

constexpr float kFrame = 1.0f / 60;

// A list of `rows` rows filled from a script, scrolled from end to end and back a little every frame,
// as a finger's fling moves it; nothing is drawn.
void MeasureScrolling(int rows) {
  const auto lua = Make<Interpreter>();
  for (const TypeInfo* type : AllTypes()) {
    if (type->isScriptVisible) lua->Bind(*type);
  }
  const auto canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
  const auto mask = SceneObject::Create("List", &canvas->transform());
  mask->AddComponent<RectTransform>()->SetSizeDelta({500, 900});
  mask->AddComponent<Image>();
  const auto row = SceneObject::Create("Row", &mask->transform());
  auto& shape = *row->AddComponent<RectTransform>();
  shape.SetAnchorMin({0, 1});
  shape.SetAnchorMax({0, 1});
  shape.SetSizeDelta({480, 100});
  row->AddComponent<Image>();
  const auto list = mask->AddComponent<TList>();
  list->itemPrefab = row->AddComponent<TListItemSelectable>();
  Frame::Step(kFrame);

  lua->SetGlobal("list", ScriptValue::From(lua->state(), list.get()));
  lua->Run(fmt::format(R"(
    filled = 0
    list.onRenderFunc = function(view, id) filled = filled + 1; view:SaveCache("id", id) end
    list:Init()
    for id = 1, {0} do list:AddData(id, ({0} - id) % 97, 80 + id % 40) end
    list:InitDone()
  )",
                       rows));
  Frame::Step(kFrame);

  float pos = 0;
  float step = -37;  // Units a frame.
  const auto frame = [&] {
    pos += step;
    if (pos < list->minPos() || pos > 0) {
      step = -step;
      pos += 2 * step;
    }
    list->ScrollToPos(pos, 0);
    Frame::Step(kFrame);
  };
  for (int i = 0; i < 120; ++i) frame();  // Warm: the pool holds every view it needs.
  Report(fmt::format("list.scroll_{}_rows", rows), Measure(frame) * 1e3, "ms/frame");
  const auto filled = [&] { return lua->GetGlobal("filled").As<double>().value_or(0); };
  const double before = filled();
  Report(fmt::format("list.scroll_{}_rows_allocations", rows), static_cast<double>(CountAllocations([&] {
           for (int i = 0; i < 60; ++i) frame();
         })),
         "per 60 frames");
  // Views are filled only as rows enter the window.
  Report(fmt::format("list.scroll_{}_rows_fills", rows), filled() - before, "per 60 frames");
  Destroy(&canvas->object());
  Frame::Step(kFrame);
  lua->Close();
}

void MeasureLists() {
  for (const int rows : {200, 2'000, 20'000}) MeasureScrolling(rows);
}

const Group kLists{"list.scroll", &MeasureLists};

}  // namespace
}  // namespace wolf::bench
