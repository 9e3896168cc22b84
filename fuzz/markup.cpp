// The text markups: rich-text tags laid out by TextGenerator under fuzzed settings, picture markers
// of RichText, link markup of UrlText, colour tags of the distance-field font, emoji encoding, and the
// typewriter's walk over tags. Layout must give whole quads at finite positions, links and colour
// spans must lie inside their text, and a reveal of some text must end.
#include <algorithm>
#include <cmath>

#include "engine/base/unicode.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text_generator.h"
#include "support/harness.h"
#include "ui_behaviours/widgets/typewriter_effect.h"
#include "ui_kit/rich_text/emoji_decoder.h"
#include "ui_kit/rich_text/rich_text.h"
#include "ui_kit/sdf/sdf_font.h"
#include "ui_kit/text/text_styles.h"

namespace {

using namespace wolf;

struct Labels {
  Labels() {
    const auto canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
    rich = Add<RichText>("rich", canvas->transform());
    typed = Add<TText>("typed", canvas->transform());
    typer = typed->object().AddComponent<TypewriterEffect>();
  }
  template <class T>
  static Ref<T> Add(std::string name, Transform& parent) {
    const auto object = SceneObject::Create(std::move(name), &parent);
    object->AddComponent<RectTransform>()->SetSizeDelta({400, 200});
    return object->AddComponent<T>();
  }
  Ref<RichText> rich;
  Ref<TText> typed;
  Ref<TypewriterEffect> typer;
};

TextGenerationSettings SettingsFrom(FuzzedDataProvider& input) {
  TextGenerationSettings settings;
  settings.fontSize = input.ConsumeIntegralInRange(-4, 96);  // Large sizes only slow the atlas down.
  settings.lineSpacing = input.ConsumeFloatingPointInRange(-3.0f, 3.0f);
  settings.scaleFactor = input.ConsumeFloatingPointInRange(0.0f, 2.0f);
  settings.fontStyle = static_cast<FontStyle>(input.ConsumeIntegralInRange(0, 3));
  settings.textAnchor = static_cast<TextAnchor>(input.ConsumeIntegralInRange(0, 8));
  settings.alignByGeometry = input.ConsumeBool();
  settings.resizeTextForBestFit = input.ConsumeBool();
  settings.resizeTextMinSize = input.ConsumeIntegralInRange(-4, 100);
  settings.resizeTextMaxSize = input.ConsumeIntegralInRange(-4, 100);
  settings.horizontalOverflow =
      input.ConsumeBool() ? HorizontalWrapMode::kWrap : HorizontalWrapMode::kOverflow;
  settings.verticalOverflow = input.ConsumeBool() ? VerticalWrapMode::kTruncate : VerticalWrapMode::kOverflow;
  settings.generationExtents = {input.ConsumeIntegralInRange(0, 2000), input.ConsumeIntegralInRange(0, 2000)};
  return settings;
}

void Layout(const std::string& text, const TextGenerationSettings& settings) {
  TextGenerator generator;
  generator.Populate(text, settings);
  fuzz::Check(generator.verts().size() % 4 == 0, "a layout gave a broken quad");
  for (const UIVertex& vertex : generator.verts()) {
    fuzz::Check(std::isfinite(vertex.position.x) && std::isfinite(vertex.position.y),
                "a vertex is not finite");
  }
  fuzz::Check(std::isfinite(generator.GetPreferredWidth(text, settings)), "a preferred width is not finite");
  fuzz::Check(std::isfinite(generator.GetPreferredHeight(text, settings)),
              "a preferred height is not finite");
}

void Links(const std::string& text) {
  std::string shown = text;
  const auto entries = UrlText::Modify(shown);
  const auto units = static_cast<int>(ToUtf16(shown).size());
  for (const auto& entry : entries) {
    fuzz::Check(0 <= entry.StartIndex && entry.StartIndex <= entry.EndIndex && entry.EndIndex <= units,
                "a link lies outside its text");
  }
}

void ColourTags(const std::string& text) {
  std::u16string units = ToUtf16(text);
  std::vector<RichTextInfo> spans;
  SDFFont::ParseRich(units, spans);
  for (const RichTextInfo& span : spans) {
    fuzz::Check(span.start >= 0 && span.length >= 0 && span.start + span.length <= std::ssize(units),
                "a colour span lies outside its text");
  }
}

void Emoji(const std::string& text) {
  const EmojiDecoder& decoder = EmojiDecoder::instance();
  decoder.EncodeEmoji(text);
  EmojiDecoder::FinalFormatEmoji(text);
  EmojiDecoder::ContainsEmoji(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::OpenEngine();
  static Labels labels;
  // The settings come from the input's last bytes, the text is the rest.
  FuzzedDataProvider input(data, std::min<std::size_t>(size, 2048));
  const TextGenerationSettings settings = SettingsFrom(input);
  const std::string text = input.ConsumeRemainingBytesAsString();
  Layout(text, settings);
  Links(text);
  ColourTags(text);
  Emoji(text);

  labels.rich->SetRichText(text);
  Canvas::ForceUpdateCanvases();
  Frame::Step(1.0f / 60);

  // A fast rate that ends the reveal in about four frames of 0.25 s, each showing part of the text.
  labels.typer->SetFullText(text);
  labels.typer->charsPerSecondFast = std::max<int>(1, static_cast<int>(labels.typer->mFullText.size()));
  labels.typer->Restart();
  labels.typer->Finish();
  for (int frame = 0; frame < 8 && labels.typer->isActive(); ++frame) Frame::Step(0.25f);
  // A reveal of no text at all stays active and never finishes, by design.
  fuzz::Check(!labels.typer->isActive() || labels.typer->mFullText.empty(), "a reveal did not end");
  return 0;
}
