/*
 * Copies shared font and colour settings onto texts by numeric id, and makes parts of a text
 * clickable. The styles live in lists on one registered manager, which the static calls look up;
 * without a manager they change nothing. A link text strips its url tags before drawing, remembers
 * which characters each link covers, and derives local rectangles from the finished quads. Clicks
 * are tested against those rectangles, so they follow the last mesh built.
 */
#include "ui_kit/text/text_styles.h"

#include "engine/base/log.h"
#include "engine/base/unicode.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "engine/types/type_builder.h"
#include "engine/ui/ui_space.h"

namespace wolf {
namespace {

const RegisterTypes<TTextStyle, TTextStyleColor, TTextStyleManager, UrlText> kTypes;
constexpr unsigned kBoth = kAuthored | kScript;

// The one manager that the static calls use, created empty at first use.
Ref<TTextStyleManager>& Registered() {
  static Ref<TTextStyleManager> manager;
  return manager;
}

template <class Style>
Style* StyleAt(const std::vector<Ref<Style>>& list, int id) {
  // Id 0 stands for no style, so a list of 3 offers ids 1 and 2. Null comes back for an id out of
  // range and for an empty slot alike.
  return id > 0 && id < static_cast<int>(list.size()) ? list[id].get() : nullptr;
}

}  // namespace

void TTextStyle::Describe(TypeBuilder<TTextStyle, TText>& type) { type.Script(); }

// The style is itself a text, and its own settings serve as the template. Neither its string nor
// its colours are copied; colours come from TTextStyleColor.
void TTextStyle::ApplyStyle(TText& text) {
  text.isShadow = isShadow;
  text.shadowDistance = shadowDistance;
  text.shadowColor = shadowColor;
  text.isOutLine = isOutLine;
  text.outLineDistance = outLineDistance;
  text.outLineColor = outLineColor;
  text.SetFont(font());
  text.SetSdfFont(sdfFont());  // Checks the text against it at once.
  text.SetFontStyle(fontStyle());
  text.SetFontSize(fontSize());
}

void TTextStyleColor::Describe(TypeBuilder<TTextStyleColor, Component>& type) {
  type.Field("colorType", &TTextStyleColor::colorType, kBoth)
      .Field("color", &TTextStyleColor::color, kBoth)
      .Field("gradientTopColor", &TTextStyleColor::gradientTopColor, kBoth)
      .Field("gradientBottomColor", &TTextStyleColor::gradientBottomColor, kBoth);
}

void TTextStyleColor::ApplyStyle(TText& text) {
  text.colorType = colorType;
  text.SetColor(color);
  text.gradientTopColor = gradientTopColor;
  text.gradientBottomColor = gradientBottomColor;
}

void TTextStyleManager::Describe(TypeBuilder<TTextStyleManager, Component>& type) {
  type.Field("styles", &TTextStyleManager::styles, kBoth)
      .Field("colors", &TTextStyleManager::colors, kBoth)
      .StaticProperty("instance", [] { return Ref<TTextStyleManager>(instance()); })
      .Function("SetStyle", &TTextStyleManager::SetStyle)
      .Function("SetColor", &TTextStyleManager::SetColor)
      .Function("GetColor", &TTextStyleManager::GetColor)
      .Function("GetStyleColor", &TTextStyleManager::GetStyleColor);
}

TTextStyleManager* TTextStyleManager::instance() { return Registered().get(); }
// The manager that wakes last replaces the one before it.
void TTextStyleManager::Wake() { Registered() = this; }

void TTextStyleManager::SetStyle(int id, TText& text) {
  TTextStyleManager* manager = instance();
  if (!manager) return;
  TTextStyle* style = StyleAt(manager->styles, id);
  if (!style) return Log::Info("没有这个Text Style {}了，请修改代码重新设置。", id);
  style->ApplyStyle(text);
  // The id is recorded only after the style was applied, so an unknown id leaves the text and its
  // old id as they were.
  text.fontStyleID = id;
  // ApplyStyle assigns some fields directly, so the rebuild is requested here.
  text.SetAllDirty();
}

void TTextStyleManager::SetColor(int id, TText& text) {
  TTextStyleManager* manager = instance();
  if (!manager) return;
  TTextStyleColor* style = StyleAt(manager->colors, id);
  if (!style) return Log::Error("没有这个Color Style {}了，请修改代码重新设置。", id);
  style->ApplyStyle(text);
  text.colorStyleID = id;
  text.SetAllDirty();
}

// Returns the plain colour even where the style also has gradient colours. White stands in for a
// missing manager and for an unknown id.
Color TTextStyleManager::GetColor(int id) {
  TTextStyleManager* manager = instance();
  if (!manager) return kWhite;
  if (TTextStyleColor* style = StyleAt(manager->colors, id)) return style->color;
  Log::Info("没有这个Color Style {}了", id);
  return kWhite;
}

// Scripts hand in the click callback: link.OnClick = function(value) ... end
void UrlText::Describe(TypeBuilder<UrlText, TText>& type) {
  type.Field("OnClick", &UrlText::OnClick, kScript);
}

// Cuts the tags out of `text` and returns each link's value with its range, end exclusive, in
// UTF-16 units of the stripped text. "Go <url=a>here</url>!" becomes "Go here!" with value "a" and
// range 3 to 7.
std::vector<UrlText::ClickableTextEntry> UrlText::Modify(std::string& text) {
  std::vector<ClickableTextEntry> found;
  std::u16string units = ToUtf16(text);
  std::u16string done;
  std::size_t s = 0;
  for (;;) {
    const std::size_t open = units.find(u"<url=", s);
    if (open == std::u16string::npos) break;
    const std::size_t close = units.find(u"</url>", open);
    if (close == std::u16string::npos) break;
    const std::size_t end = units.find(u'>', open);
    // An opening tag that ends at or beyond its closing tag is no link: the rest stays as written.
    if (end == std::u16string::npos || end >= close) break;
    done.append(units, s, open - s);
    const std::u16string value = units.substr(open + 5, end - open - 5);
    const auto start = static_cast<int>(done.size());
    done.append(units, end + 1, close - end - 1);
    found.push_back({ToUtf8(value), start, static_cast<int>(done.size()), {}});
    std::u16string rest = units.substr(close + 6);
    // The stripped part replaces the start of `units`, so positions in `units` and `done` agree up
    // to `s`. The search resumes behind the label, which is not searched again.
    units = done;
    units += rest;
    s = done.size();
  }
  // Without a link the string is left untouched and not converted back.
  if (!found.empty()) text = ToUtf8(units);
  return found;
}

// Expects ranges that count quads of `stream`, not units of the text. Each entry ends up with one
// rectangle per row of text.
void UrlText::ModifyRect(std::vector<ClickableTextEntry>& entries, const std::vector<UIVertex>& stream) {
  for (ClickableTextEntry& entry : entries) {
    std::vector<Rect> glyphs;
    for (int i = entry.StartIndex; i < entry.EndIndex; ++i) {
      const std::size_t first = static_cast<std::size_t>(i) * CharVertsNum;
      // Characters beyond the end of the stream have no quad and add nothing.
      if (first + CharVertsNum > stream.size()) continue;
      Vector2 min(stream[first].position), max(min);
      for (std::size_t k = first; k < first + CharVertsNum; ++k) {
        min = glm::min(min, Vector2(stream[k].position));
        max = glm::max(max, Vector2(stream[k].position));
      }
      glyphs.push_back(Rect::FromCorners(min, max));
    }
    entry.Rects.clear();
    for (std::size_t g = 0; g < glyphs.size(); ++g) {
      // A glyph that starts left of the one before it begins a new row: x values 0, 10, 20, 0, 10
      // give two rectangles.
      if (g == 0 || glyphs[g].x < glyphs[g - 1].x) {
        entry.Rects.push_back(glyphs[g]);
        continue;
      }
      Rect& row = entry.Rects.back();
      row = Rect::FromCorners(glm::min(row.min(), glyphs[g].min()), glm::max(row.max(), glyphs[g].max()));
    }
  }
}

// The text without its link tags, worked out again only when the raw text has changed. The ranges
// that Modify returns are not needed here.
const std::string& UrlText::Shown() const {
  if (written_ != text()) {
    written_ = text();
    shown_ = written_;
    Modify(shown_);
  }
  return shown_;
}

// text() keeps its tags; only the local copy is stripped and drawn. The callback reads quads back
// from `vh`, so it depends on a filled mesh.
void UrlText::OnPopulateMesh(VertexHelper& vh) {
  std::string shown = text();
  entries = Modify(shown);
  PopulateShown(vh, shown, [&] {
    if (entries.empty()) return;
    auto stream = ListPool<UIVertex>::Take();
    vh.GetUIVertexStream(*stream);
    // The entries count units of the shown text; their rectangles come from the quads that draw them.
    const QuadIndex quads = QuadsOf(shown, stream->size() / CharVertsNum);
    // Works on a copy because the ranges change their meaning from units to quads. Only the
    // rectangles go back, and `entries` keeps its unit ranges.
    std::vector<ClickableTextEntry> drawn = entries;
    for (ClickableTextEntry& entry : drawn) {
      entry.StartIndex = quads(entry.StartIndex);
      entry.EndIndex = quads(entry.EndIndex);
    }
    ModifyRect(drawn, *stream);
    for (std::size_t i = 0; i < entries.size(); ++i) entries[i].Rects = std::move(drawn[i].Rects);
  });
}

// The rectangles come from vertex positions, so the screen point is first brought into the local
// space of this transform. The first rectangle that contains it wins, and a click outside all of
// them does nothing.
void UrlText::OnPointerClick(PointerEventData& event) {
  if (!OnClick || entries.empty()) return;
  const auto camera = event.pressEventCamera();
  const auto local =
      RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), event.position, camera.get());
  if (!local) return;
  for (const ClickableTextEntry& entry : entries) {
    for (const Rect& rect : entry.Rects) {
      if (!rect.Contains(*local)) continue;
      Log::Info(entry.ShowWord);
      OnClick(entry.ShowWord);
      return;
    }
  }
}

}  // namespace wolf
