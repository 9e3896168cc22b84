/*
 * Draws a text in one of two ways, with the toolkit's glyph quads or with a distance-field font,
 * and measures and decorates it to match. Setting the text, the font or `forceDynamic` renews
 * `canSDF` and then goes through FollowPath, which tells the material; before Wake both are left
 * alone, and Wake settles them. The mesh, the texture and the preferred size follow sdfActive().
 * On the toolkit path the bare quads run through a chain of passes; those written here read the
 * vertices back as triangles, six to a quad, and refill the helper. A running number tween writes
 * through ReplaceText, since SetText would stop it.
 */
#include "ui_kit/text/ttext.h"

#include <cmath>

#include "core/util/yield_helper.h"
#include "engine/base/unicode.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/types/type_builder.h"
#include "ui_kit/graphics/kit_graphics.h"

namespace wolf {
namespace {

const RegisterTypes<TTextColorType, TText> kTypes;
constexpr unsigned kBoth = kAuthored | kScript;
constexpr float kFar = 2147483648.0f;

// The format is taken by value because the routine outlives the call that starts it: TweenInt
// passes a temporary "{0}". The number follows the clock and not a count of frames, so slow frames
// skip values without making the count longer.
Routine CountTo(Ref<TText> text, std::string format, int from, int to, float duration) {
  const double start = Time::time();
  while (text) {  // Its text may be destroyed meanwhile.
    // A duration of zero or less gives t = 1 at once, so the end value is written a single time.
    const float t = duration > 0 ? std::min(static_cast<float>(Time::time() - start) / duration, 1.0f) : 1.0f;
    // From 0 to 10 over 2 s, t is 0.25 after 0.5 s and the blend is 2.5, which nearbyint turns
    // into 2: in the default rounding mode halves go to the even number.
    const auto value =
        static_cast<int>(std::nearbyint(static_cast<float>(to) * t + static_cast<float>(from) * (1 - t)));
    std::string shown = format;
    // Replaces each "{0}" of the format. Searching on from inside the number just written is
    // harmless, as digits and a minus sign cannot form another "{0}".
    for (auto at = shown.find("{0}"); at != std::string::npos; at = shown.find("{0}", at + 1))
      shown.replace(at, 3, std::to_string(value));
    text->ReplaceText(std::move(shown));  // Checked against the font as any text: it may lack a glyph.
    // Tested after the write, so that the end value is shown before the routine ends.
    if (t >= 1) co_return;
    co_await EndOfFrame{};
  }
}

// UTF-16 units of a UTF-8 text, without converting it: four-byte sequences take two.
std::size_t Utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (const char c : text) {
    // Where char is signed, bytes from 0x80 up are negative, and the comparison with 0xF0 would
    // fail without the cast.
    const auto byte = static_cast<unsigned char>(c);
    // Continuation bytes (10xxxxxx) add nothing. The two bytes C3 A9 give 1 unit; the four bytes
    // F0 9F 98 80 give 2, a surrogate pair.
    if ((byte & 0xC0) != 0x80) units += byte >= 0xF0 ? 2 : 1;
  }
  return units;
}

}  // namespace

TText::ValueFunc TText::getValueFunc;

void Describe(EnumBuilder<TTextColorType>& type) {
  type.Script().Value("Single", TTextColorType::Single).Value("Gradient", TTextColorType::Gradient);
}

// The font and `forceDynamic` are registered through their setters rather than as plain fields, so
// that assigning them also renews the path.
void TText::Describe(TypeBuilder<TText, Text>& type) {
  type.Field("colorType", &TText::colorType, kBoth)
      .Field("isUnderLine", &TText::isUnderLine, kBoth)
      .Field("isStrickLine", &TText::isStrickLine, kBoth)
      .Field("isTailCut", &TText::isTailCut, kBoth)
      .Field("isWrapTailCut", &TText::isWrapTailCut, kBoth)
      .Field("strickLineColor", &TText::strickLineColor, kBoth)
      .Field("isShadow", &TText::isShadow, kBoth)
      .Field("shadowDistance", &TText::shadowDistance, kBoth)
      .Field("shadowColor", &TText::shadowColor, kBoth)
      .Field("isOutLine", &TText::isOutLine, kBoth)
      .Field("outLineDistance", &TText::outLineDistance, kBoth)
      .Field("outLineColor", &TText::outLineColor, kBoth)
      .Field("gradientTopColor", &TText::gradientTopColor, kBoth)
      .Field("gradientBottomColor", &TText::gradientBottomColor, kBoth)
      .Field("isUseMultiLanguage", &TText::isUseMultiLanguage, kBoth)
      .Field("languageKey", &TText::languageKey, kBoth | kNilClears)
      .Field("fontStyleID", &TText::fontStyleID, kBoth)
      .Field("colorStyleID", &TText::colorStyleID, kBoth)
      .Field("isRevert", &TText::isRevert, kBoth)
      .Field("xGap", &TText::xGap, kBoth)
      .Property(
          "sdfFont", [](const TText& self) { return Ref<SDFFont>(self.sdfFont()); },
          [](TText& self, Ref<SDFFont> font) { self.SetSdfFont(font.get()); }, kBoth)
      .Property("forceDynamic", &TText::forceDynamic, &TText::SetForceDynamic, kBoth)
      .StaticProperty(
          "getValueFunc", [] { return getValueFunc; }, [](ValueFunc func) { getValueFunc = std::move(func); })
      .Method("ChangeGray", &TText::ChangeGray)
      .Method("SetLocalLanguage", &TText::SetLocalLanguage)
      .Method("TweenInt", &TText::TweenInt)
      .Method("TweenIntWithFormat", &TText::TweenIntWithFormat)
      .Method("GetTextHeight", &TText::GetTextHeight)
      .Method("GetTextSize", &TText::GetTextSize);
}

// `canSDF` starts out true and the setters do not check it before this point, so whatever text and
// font were set earlier are checked here together.
void TText::Wake() {
  ctrl.OnWake(nullptr);
  woken_ = true;
  if (isSDF()) canSDF = sdfFont_->CheckCouldSDF(text());
  ctrl.SetSDF(sdfActive());
}

// The material's distance-field variant follows the path that the text takes, however it came to take
// it: a text, a font, `forceDynamic`.
void TText::FollowPath(bool wasActive) {
  if (!woken_) return;  // Waking sets it.
  ctrl.SetSDF(sdfActive());
  // A rebuild is requested only when the path changed; SetSdfFont, which needs one in any case,
  // asks for it itself.
  if (sdfActive() != wasActive) SetAllDirty();
}

void TText::UpdateSDFText(const std::string& value) {
  // The old path has to be read before `canSDF` is overwritten, or FollowPath would see no change.
  const bool was = sdfActive();
  canSDF = sdfFont_ && sdfFont_->CheckCouldSDF(value);
  FollowPath(was);
}

void TText::SetSdfFont(SDFFont* font) {
  if (sdfFont_.get() == font) return;
  const bool was = sdfActive();
  sdfFont_ = font;
  // For a null font isSDF() is false: `canSDF` keeps its last value, which does not matter,
  // because sdfActive() is false too.
  if (woken_ && isSDF()) canSDF = sdfFont_->CheckCouldSDF(text());
  FollowPath(was);
  SetAllDirty();  // Another atlas and other glyphs, also when the path stays.
}

void TText::SetForceDynamic(bool value) {
  if (forceDynamic_ == value) return;
  const bool was = sdfActive();
  forceDynamic_ = value;
  // While the text is forced dynamic, ReplaceText skips the check, so `canSDF` may describe an
  // older text. It is renewed here when the force is lifted, before the paths are compared.
  if (woken_ && isSDF()) canSDF = sdfFont_->CheckCouldSDF(text());
  FollowPath(was);
}

void TText::SetText(std::string value) {
  if (tweenCor) StopRoutine(tweenCor);
  tweenCor = nullptr;
  ReplaceText(std::move(value));
}

void TText::ReplaceText(std::string value) {
  // The check comes before the value is stored, since the next statement moves it away. An
  // unchanged text is not checked again.
  if (woken_ && isSDF() && value != text()) UpdateSDFText(value);
  Text::SetText(std::move(value));
}

Material* TText::material() const {
  return KitMaterial(
      Graphic::material(), ctrl,
      sdfActive() ? TEffectUtils::DefaultSDFGraphicMaterial() : TEffectUtils::DefaultGraphicMaterial());
}

Texture* TText::mainTexture() const {
  if (sdfActive() && sdfFont_->texture) return sdfFont_->texture.get();
  return Text::mainTexture();
}

// Measured again whenever what the measurement reads has changed since: the text, the font, its size,
// the line spacing, the wrapping and the width of the rectangle.
const Vector2& TText::MeasureSDF(const std::string& shown) const {
  const float width = rectTransform().rect().width;
  const bool wrap = horizontalOverflow() == HorizontalWrapMode::kWrap;
  // One measurement is kept, so asking for two different texts in turn measures each time. The
  // reference returned is to `sdfPerSize`, which the next measurement overwrites; the callers here
  // take x or y from it at once.
  const Measured& last = measured_;
  if (last.font != sdfFont_.get() || last.text != shown || last.fontSize != fontSize() ||
      last.lineSpace != lineSpacing() || last.width != width || last.hWrap != wrap) {
    sdfPerSize = sdfFont_->GetPreferredSize(shown, GetSDFGenrateInfo());
    measured_ = {sdfFont_.get(), shown, fontSize(), lineSpacing(), width, wrap};
  }
  return sdfPerSize;
}

float TText::preferredWidth() const { return sdfActive() ? MeasureSDF(text()).x : Text::preferredWidth(); }
float TText::preferredHeight() const { return sdfActive() ? MeasureSDF(text()).y : Text::preferredHeight(); }

float TText::PreferredOf(const std::string& shown, bool width) const {
  if (sdfActive()) return width ? MeasureSDF(shown).x : MeasureSDF(shown).y;
  // The measuring generator only caches; measuring changes nothing that the text shows.
  TextGenerator& generator = const_cast<TText*>(this)->cachedTextGeneratorForLayout();
  // The width is asked for without extents, the height with the rectangle's width, because
  // wrapping decides the number of rows. The generator answers in pixels: 200 pixels at 2 pixels
  // per unit are 100 units.
  const float pixels =
      width ? generator.GetPreferredWidth(shown, GetGenerationSettings({0, 0}))
            : generator.GetPreferredHeight(shown, GetGenerationSettings({rectTransform().rect().width, 0}));
  return pixels / pixelsPerUnit();
}

void TText::SetLocalLanguage() {
  // Without a lookup function the text stays as it is; with one, a key that yields nothing empties
  // the text.
  if (!isUseMultiLanguage || languageKey.empty() || !getValueFunc) return;
  SetText(getValueFunc(languageKey).value_or(""));
}

void TText::TweenIntWithFormat(const std::string& format, int from, int to, float duration) {
  // Two counts running at once would overwrite each other's numbers, so the earlier one ends
  // first.
  if (tweenCor) StopRoutine(tweenCor);
  // On the routine host rather than on this text, whose switch-off would end the count short of its end:
  // hidden, it counts on by the clock, and shows where the clock has come to when it is shown again.
  tweenCor = YieldHelper::StartYield(CountTo(Ref<TText>(this), format, from, to, duration));
}

SDFGenerateInfo TText::GetSDFGenrateInfo() const {
  SDFGenerateInfo info;
  info.anchor = alignment();
  // A single colour is passed as a gradient whose two ends are equal.
  const bool gradient = colorType == TTextColorType::Gradient;
  info.top = gradient ? gradientTopColor : color();
  info.bottom = gradient ? gradientBottomColor : color();
  info.fontSize = fontSize();
  info.rect = rectTransform().rect();
  info.hWrap = horizontalOverflow() == HorizontalWrapMode::kWrap;
  // Unlike `hWrap`, which is true for wrapping, `vWrap` is true when rows that do not fit are
  // truncated.
  info.vWrap = verticalOverflow() == VerticalWrapMode::kTruncate;
  info.lineSpace = lineSpacing();
  info.isStrick = isStrickLine;
  info.strickColor = strickLineColor;
  info.isUnderLine = isUnderLine;
  info.isOutLine = isOutLine;
  info.outLineSize = outLineDistance.x;
  info.outColor = outLineColor;
  info.isShadow = isShadow;
  info.shadowColor = shadowColor;
  info.shadowSize = shadowDistance;
  info.itatic = fontStyle() == FontStyle::kItalic || fontStyle() == FontStyle::kBoldAndItalic;
  return info;
}

void TText::OnPopulateMesh(VertexHelper& vh) {
  // The effects reach the font through GetSDFGenrateInfo, so the pass chain is left out here.
  if (sdfActive()) return OnSDFPopulateMesh(vh);
  PopulateToolkit(vh);
  OnAdvPopulateMesh(vh);
}

void TText::PopulateShown(VertexHelper& vh, const std::string& shown, const std::function<void()>& between) {
  // `drawing_` points at the caller's string, and drawnText() returns that string to every step up
  // to the reset below. The pointer must not outlast this call.
  drawing_ = &shown;
  TextOnPopulateMesh(vh);
  if (between) between();
  OnAdvPopulateMesh(vh);
  drawing_ = nullptr;
}

// The toolkit's text mesh of drawnText(), made as the toolkit text makes its own.
void TText::PopulateToolkit(VertexHelper& vh) {
  vh.Clear();
  const Rect rect = rectTransform().rect();
  TextGenerator& generator = cachedTextGenerator();
  generator.Populate(drawnText(), GetGenerationSettings(rect.size()));
  const auto& verts = generator.verts();
  const float unitsPerPixel = 1 / pixelsPerUnit();
  // The alignment's anchor point is adjusted to the pixel grid and the whole mesh moves by that
  // one difference, which leaves the spacing of the glyphs as it was laid out.
  const Vector2 point = rect.min() + rect.size() * GetTextAnchorPivot(alignment());
  const Vector3 offset(PixelAdjustPoint(point) - point, 0);
  const int count = static_cast<int>(verts.size()) - 4;  // The last four only mark the end.
  std::array<UIVertex, 4> quad;
  for (int i = 0; i < count; ++i) {
    // `i & 3` is the corner within the quad. With 12 vertices `count` is 8, and quads are handed
    // over at i = 3 and i = 7.
    quad[i & 3] = verts[i];
    quad[i & 3].position = verts[i].position * unitsPerPixel + offset;
    if ((i & 3) == 3) vh.AddUIVertexQuad(quad);
  }
}

int TText::QuadIndex::operator()(int index) const {
  // With kept_ = {3, 4, 5} and first_ = 6, unit 4 gives quad 7, and unit 1, which draws nothing,
  // gives quad 6. A unit after the last kept one gives 9, one past the last glyph.
  if (kept_.empty()) return first_ + index;
  return first_ + static_cast<int>(std::lower_bound(kept_.begin(), kept_.end(), index) - kept_.begin());
}

TText::QuadIndex TText::QuadsOf(const std::string& shown, std::size_t quads) const {
  QuadIndex index;
  // The default index maps each unit to the quad of the same number, as the toolkit path needs.
  if (!sdfActive()) return index;
  std::u16string units = ToUtf16(shown);
  auto spans = ListPool<RichTextInfo>::Take();
  // If 15 quads were drawn and `units` then holds 5, `first_` is 10: ten copies stand before the
  // glyphs. It never drops below 0.
  SDFFont::ParseRich(units, *spans, &index.kept_);
  // The glyphs come last, after the copies.
  index.first_ = std::max(static_cast<int>(quads) - static_cast<int>(units.size()), 0);
  return index;
}

void TText::OnSDFPopulateMesh(VertexHelper& vh) { sdfFont_->Generate(vh, drawnText(), GetSDFGenrateInfo()); }

void TText::TextOnPopulateMesh(VertexHelper& vh) {
  if (sdfActive()) return OnSDFPopulateMesh(vh);
  PopulateToolkit(vh);
}

void TText::OnAdvPopulateMesh(VertexHelper& vh) {
  // Folding goes first, so that the later passes work on the glyphs' final columns.
  if (isRevert) OnRevertMesh(vh);
  // The cuts count the toolkit's quads and draw the toolkit's dots: the distance-field path, which
  // subclasses run the chain on too, keeps its glyphs.
  if (isTailCut && !sdfActive()) {
    OnTailCutPopulateMesh(vh);
  } else if (isWrapTailCut && !isTailCut && !sdfActive()) {
    OnWrapTailCutPopulateMesh(vh);
  }
  // The underline joins the mesh before the gradient and is coloured with it; the strike line is
  // added afterwards and keeps its own colour. Outline and shadow come last and receive a mesh
  // that holds both lines.
  if (isUnderLine) ApplyLine(vh, 1, color(), 0.5f);
  if (colorType == TTextColorType::Gradient && color() != kClear) {
    Color top = gradientTopColor, bottom = gradientBottomColor;
    // The text's alpha scales the gradient's, so fading the text fades the gradient too: 0.8 at an
    // alpha of 0.5 becomes 0.4.
    top.a *= color().a;
    bottom.a *= color().a;
    TEffectUtils::ApplyGradientColor(object(), vh, top, bottom);
  }
  if (isStrickLine) ApplyLine(vh, 0.4f, strickLineColor, 0.5f);
  if (isOutLine) {
    // Fractions are dropped towards zero: 1.7 becomes 1 and -1.7 becomes -1. The shadow's distance
    // keeps its fraction.
    TEffectUtils::ApplyOutLine(object(), vh, outLineColor, std::trunc(outLineDistance.x),
                               std::trunc(outLineDistance.y));
  }
  if (isShadow) TEffectUtils::ApplyShadow(object(), vh, shadowColor, shadowDistance.x, shadowDistance.y);
}

void TText::OnRevertMesh(VertexHelper& vh) {
  auto stream = ListPool<UIVertex>::Take();
  vh.GetUIVertexStream(*stream);
  if (stream->empty()) return;
  const float y0 = (*stream)[0].position.y;
  const float height = rectTransform().rect().height;
  int column = 0;
  float shift = 0;
  for (std::size_t q = 0; q + 6 <= stream->size(); q += 6) {
    const float yq = (*stream)[q].position.y;
    // With a height of 50 and rows at 0, -20, -40 and -60, the fourth row is 60 below the first: a
    // new column starts, `shift` becomes -60 and the row rises to 0. A row at -80 then lands at
    // -20. Each column moves left by another `xGap`.
    if (shift + (y0 - yq) > height) {
      ++column;
      shift = yq - y0;
    }
    for (std::size_t k = q; k < q + 6; ++k) {
      (*stream)[k].position.x -= static_cast<float>(xGap * column);
      (*stream)[k].position.y -= shift;
    }
  }
  vh.Clear();
  vh.AddUIVertexTriangleStream(*stream);
}

void TText::LayOutDots(std::vector<UIVertex>& dots) {
  // The dots have a generator of their own because ApplyLine, later in the chain, still reads the
  // text's rows from the cached one. The generator's four end vertices are copied along, so
  // callers stop at n - 4.
  dotsGenerator_.Populate("...", GetGenerationSettings(rectTransform().rect().size()));
  const float unitsPerPixel = 1 / pixelsPerUnit();
  for (UIVertex vertex : dotsGenerator_.verts()) {
    vertex.position *= unitsPerPixel;
    dots.push_back(vertex);
  }
}

void TText::OnTailCutPopulateMesh(VertexHelper& vh) {
  if (!font()) return;
  auto dots = ListPool<UIVertex>::Take();
  LayOutDots(*dots);
  const Rect rect = rectTransform().rect();
  const Vector2 pivot = GetTextAnchorPivot(alignment());
  const Vector2 point = rect.min() + rect.size() * pivot;
  const Vector3 pixelOffset(PixelAdjustPoint(point) - point, 0);
  for (UIVertex& vertex : *dots) vertex.position += pixelOffset;
  const Rect d = TEffectUtils::GetRect(*dots);
  const int n = static_cast<int>(dots->size());
  auto stream = ListPool<UIVertex>::Take();
  vh.GetUIVertexStream(*stream);
  const float width = rect.width;
  // The right edge in local space: a width of 200 with the pivot at 0.5 gives 100.
  const float limit = width - width * rectTransform().pivot().x;
  // Positive when the text starts left of the rectangle, as overflowing centred text does: an edge
  // at -100 and a first vertex at -130 give 30, and the text is moved right by that much.
  const float shift = stream->empty() ? 0 : rect.x - (*stream)[0].position.x;
  bool cut = false;
  float cutX = 0;
  const bool overflows = Text::preferredWidth() > width;
  for (std::size_t q = 0; q + 6 <= stream->size(); q += 6) {
    if (shift > 0) {
      for (std::size_t k = q; k < q + 6; ++k) (*stream)[k].position.x += shift;
    }
    // With a limit of 100 and dots 12 wide, the first quad reaching beyond 88 goes, together with
    // all that follow, and the dots start at its left edge. Text that fits the width is left
    // whole, even if it comes that close.
    if ((*stream)[q + 2].position.x > limit - d.width && overflows) {
      cutX = (*stream)[q].position.x - d.x;
      stream->resize(q);
      cut = true;
      break;
    }
  }
  vh.Clear();
  if (cut) {
    // For 16 vertices j is 0, 4 and 8: three dots, without the four end vertices. The inner list
    // splits each quad into two triangles.
    for (int j = 0; j + 4 <= n - 4; j += 4) {
      for (const int k : {j, j + 1, j + 2, j + 2, j + 3, j}) {
        UIVertex vertex = (*dots)[k];
        vertex.position.x += cutX;
        stream->push_back(vertex);
      }
    }
  }
  vh.AddUIVertexTriangleStream(*stream);
}

void TText::OnWrapTailCutPopulateMesh(VertexHelper& vh) {
  auto stream = ListPool<UIVertex>::Take();
  vh.GetUIVertexStream(*stream);
  vh.Clear();
  const std::size_t characters = Utf16Length(drawnText());
  // The toolkit draws one quad per UTF-16 unit, so 10 units with 60 vertices were not truncated,
  // while 48 vertices mean that two units are missing. The helper is already cleared, so the
  // untouched stream has to be put back before returning.
  if (stream->size() >= characters * 6 || stream->size() < 6 || !font()) {
    vh.AddUIVertexTriangleStream(*stream);
    return;
  }
  auto dots = ListPool<UIVertex>::Take();
  LayOutDots(*dots);
  const Rect d = TEffectUtils::GetRect(*dots);
  const int n = static_cast<int>(dots->size());
  // Room is counted to the rectangle's right edge, which lies left of its width unless the pivot is at
  // the left, as the single-line cut counts it.
  const Rect rect = rectTransform().rect();
  const float limit = rect.x + rect.width;
  std::size_t cutQuad = 0;
  // Searches from the end for a quad that leaves room for the dots. With a limit of 100 and dots
  // 12 wide, a quad at 95 fails (107) and one at 85 passes (97); it and its followers are dropped.
  // If none passes, `cutQuad` stays 0 and only the dots remain.
  for (std::size_t q = stream->size() / 6; q-- > 0;) {
    if ((*stream)[q * 6 + 4].position.x + d.width < limit) {
      cutQuad = q;
      break;
    }
  }
  // Copied before the resize, which removes this vertex. Element 4 of a quad's six is its corner
  // 3, matched below with corner 3 of the first dot, so the dots also land on the right row.
  const Vector3 p = (*stream)[cutQuad * 6 + 4].position;
  stream->resize(cutQuad * 6);
  if (n >= 8) {
    const Vector3 offset = p - (*dots)[3].position;
    for (int j = 0; j + 4 <= n - 4; j += 4) {
      for (const int k : {j, j + 1, j + 2, j + 2, j + 3, j}) {
        UIVertex vertex = (*dots)[k];
        vertex.position += offset;
        stream->push_back(vertex);
      }
    }
  }
  vh.AddUIVertexTriangleStream(*stream);
}

void TText::ApplyLine(VertexHelper& vh, float hdelta, const Color& color, float sizeDelta) {
  // The lines come from the toolkit's layout and the toolkit font's "_": neither describes a text on
  // the distance-field path, which subclasses run the chain on too.
  if (!object().activeSelf() || sdfActive()) return;
  const TextGenerator& generator = cachedTextGenerator();
  const auto& lines = generator.lines();
  auto stream = ListPool<UIVertex>::Take();
  vh.GetUIVertexStream(*stream);
  // Taken before lines are appended to the same stream, so that their vertices are never measured
  // as glyphs. It also bounds the rows when a tail cut has removed quads.
  const std::size_t drawn = stream->size();
  std::size_t at = 0;
  for (std::size_t l = 0; l < lines.size() && at < drawn; ++l) {
    const int next = l + 1 < lines.size() ? lines[l + 1].startCharIdx : generator.characterCountVisible();
    const int count = std::max(next - lines[l].startCharIdx, 0);
    if (count == 0) continue;
    const std::size_t end = std::min(drawn, at + static_cast<std::size_t>(count) * 6);
    // The bounds start out inverted, so the row's first vertex replaces both.
    Vector2 min(kFar), max(-kFar);
    for (std::size_t k = at; k < end; ++k) {
      min = glm::min(min, Vector2((*stream)[k].position));
      max = glm::max(max, Vector2((*stream)[k].position));
    }
    at = end;
    // For a row from 30 to 50, an `hdelta` of 1 puts the line's top at 30, the glyphs' lower edge,
    // and 0.4 puts it at 42.
    AddLineToStream(*stream, max.y - (max.y - min.y) * hdelta, min.x, max.x, color, sizeDelta);
  }
  vh.Clear();
  vh.AddUIVertexTriangleStream(*stream);
}

void TText::AddLineToStream(std::vector<UIVertex>& stream, float top, float minX, float maxX,
                            const Color& color, float heightDelta) {
  Font& face = *font();
  const float scale = pixelsPerUnit();
  const int pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize()) * scale)));
  const CharacterInfo* glyph = face.GetCharacterInfo(U'_', pixelSize, fontStyle());
  const float h = glyph ? static_cast<float>(glyph->maxY - glyph->minY) / scale * heightDelta : heightDelta;
  UIVertex corner;
  corner.normal = Vector3(0);
  corner.tangent = Vector4(0);
  corner.color = Color32::From(color);
  // The middle of the "_" glyph: an inked texel of the font's atlas, which has none at its corner.
  if (glyph) {
    corner.uv0 = face.AtlasUv(glyph->atlasX + (glyph->maxX - glyph->minX) / 2,
                              glyph->atlasY + (glyph->maxY - glyph->minY) / 2);
  }
  const Vector3 positions[] = {{minX, top - h, 0}, {minX, top, 0}, {maxX, top - h, 0},
                               {maxX, top - h, 0}, {minX, top, 0}, {maxX, top, 0}};
  for (const Vector3& position : positions) {
    corner.position = position;
    stream.push_back(corner);
  }
}

// Measures with the toolkit's generator whichever path the text takes, as GetTextSize does.
float TText::GetTextHeight(const std::string& value) {
  return cachedTextGeneratorForLayout().GetPreferredHeight(
             value, GetGenerationSettings({rectTransform().rect().width, 0})) /
         pixelsPerUnit();
}

Vector2 TText::GetTextSize(const std::string& value, float maxWidth, float minHeight) {
  TextGenerationSettings wide = GetGenerationSettings({0, 0});
  wide.horizontalOverflow = HorizontalWrapMode::kOverflow;
  wide.verticalOverflow = VerticalWrapMode::kTruncate;
  const float width = cachedTextGeneratorForLayout().GetPreferredWidth(value, wide) / pixelsPerUnit();
  TextGenerationSettings tall = GetGenerationSettings({maxWidth, 0});
  tall.horizontalOverflow = HorizontalWrapMode::kWrap;
  tall.verticalOverflow = VerticalWrapMode::kOverflow;
  const float height = cachedTextGeneratorForLayout().GetPreferredHeight(value, tall) / pixelsPerUnit();
  // The width is that of unwrapped text, the height that of text wrapped at `maxWidth`. For 300
  // units of text, a `maxWidth` of 200 and two rows of 20, the result is {200, 40}; a short text
  // of 120 by 20 with a `minHeight` of 30 gives {120, 30}.
  return {std::min(width, maxWidth), std::max(height, minHeight)};
}

}  // namespace wolf
