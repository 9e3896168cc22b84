/*
 * Shows text with inline pictures by decoding marked names into placeholder characters and laying
 * image children over them. DecodePic yields the visible text and fills picInfos; OnPopulateMesh
 * then records where each placeholder landed in the mesh and raises isNeedRebuild, and LateUpdate
 * places the images from those records. EmojiInputRichText feeds this path with raw typed text,
 * after doubling its markers and encoding its emoji.
 */
#include "ui_kit/rich_text/rich_text.h"

#include <algorithm>
#include <charconv>

#include "engine/base/unicode.h"
#include "engine/scene/transform.h"
#include "engine/types/type_builder.h"
#include "ui_kit/rich_text/emoji_decoder.h"

namespace wolf {
namespace {

const RegisterTypes<RichText, EmojiRichText, EmojiInputRichText> kTypes;

bool ForbiddenInPaths(char16_t c) {
  return c < 0x20 || c == u'/' || c == u'\\' || c == u':' || c == u'*' || c == u'?' || c == u'"' ||
         c == u'<' || c == u'>' || c == u'|';
}

// Builds the sprite name without spaces and with ASCII letters in lower case, so "Smile A" gives
// "smilea". One character that is forbidden in paths discards the whole name for a fixed one.
// Other characters stay as they are, which also keeps tolower within its valid range.
std::string SpriteNameOf(std::u16string_view body) {
  std::u16string name;
  for (const char16_t c : body) {
    if (c == u' ') continue;
    if (ForbiddenInPaths(c)) return "d83cdf07";
    name += c < 0x80 ? static_cast<char16_t>(std::tolower(c)) : c;
  }
  return ToUtf8(name);
}

}  // namespace

std::string RichTextPicItem::ToString() const {
  return "index:" + std::to_string(index) + ",spriteName:" + spriteName +
         ",picSize:" + std::to_string(picSize);
}

void RichText::Describe(TypeBuilder<RichText, TText>& type) {
  type.Property("richText", &RichText::richText, &RichText::SetRichText, kAuthored | kScript | kNilClears)
      .Field("images", &RichText::images, kScript | kReadOnly)
      .Method("DecodePic",
              [](RichText& self, const std::optional<std::string>& s) -> std::optional<std::string> {
                if (s) return self.DecodePic(*s);
                self.DecodePic({});  // No text comes back as it came, and no picture is left.
                return std::nullopt;
              });
}

// The inherited text is the decoded text at once, so that it reads, measures and takes its path as
// what is shown.
void RichText::SetRichText(const std::string& value) {
  // An unchanged value returns before any decoding or dirtying.
  if (value == _richText) return;
  _richText = value;
  ReplaceText(DecodePic(_richText));
  SetVerticesDirty();
  SetLayoutDirty();
}

// Also refills picInfos as a side effect, even when called only to measure. "a≙Smile,3≙b" gives
// 'a', one placeholder and 'b', with a picture "smile" at index 1 and offsetY 3.
std::string RichText::DecodePic(const std::string& s) {
  picInfos.clear();
  if (s.empty()) return s;
  const std::u16string text = ToUtf16(s);
  const std::size_t length = text.size();
  std::u16string result;
  std::size_t a = 0;
  for (;;) {
    std::size_t m = text.find(CHAR, a);
    if (m == std::u16string::npos) m = length;
    if (m + 1 >= length) {  // No marker left, or one last marker, which is dropped.
      // The start a is at most length, even after a marker that ended the text, so append gets a
      // valid position and may add nothing.
      result.append(text, a, std::min(m, length) - a);
      break;
    }
    if (text[m + 1] == CHAR) {  // "≙≙": one literal marker.
      result.append(text, a, m + 1 - a);
      a = m + 2;
      continue;
    }
    result.append(text, a, m - a);
    const std::size_t e = text.find(CHAR, m + 1);
    if (e == std::u16string::npos) break;  // Unclosed: the rest is dropped.
    const std::u16string_view body = std::u16string_view(text).substr(m + 1, e - m - 1);
    RichTextPicItem pic;
    const std::size_t comma = body.find(u',');
    pic.spriteName = SpriteNameOf(body.substr(0, comma));
    // Without a second comma the count computed from npos is still huge, and substr cuts it at the
    // end of the body.
    if (comma != std::u16string_view::npos) {
      // Only the first two fields count.
      const std::string offset = ToUtf8(body.substr(comma + 1, body.find(u',', comma + 1) - comma - 1));
      int value = 0;
      const auto [end, error] = std::from_chars(offset.data(), offset.data() + offset.size(), value);
      // The whole field has to be a number: "-4" is taken, while "3px" or "+3" leaves offsetY at
      // its initial value.
      if (error == std::errc() && end == offset.data() + offset.size()) pic.offsetY = value;
    }
    // Taken before the placeholder is appended, so it is the placeholder's own position in UTF-16
    // units of the decoded text.
    pic.index = static_cast<int>(result.size());
    pic.picSize = static_cast<float>(fontSize());
    result += u'\u3000';
    picInfos.push_back(std::move(pic));
    a = e + 1;
  }
  return ToUtf8(result);
}

void RichText::OnPopulateMesh(VertexHelper& vh) {
  // Decoding again matters even if the text is unchanged, because GetTextSize may have left
  // picInfos describing another string.
  const std::string decoded = DecodePic(_richText);
  if (decoded != text()) ReplaceText(decoded);
  PopulateShown(vh, decoded, [&] {
    auto stream = ListPool<UIVertex>::Take();
    vh.GetUIVertexStream(*stream);
    const QuadIndex quads = QuadsOf(decoded, stream->size() / 6);
    for (RichTextPicItem& pic : picInfos) {
      // The stream holds six vertices per quad, so quad 2 starts at vertex 12. A placeholder whose
      // quad lies past the stream has no position, and size 0 keeps its picture from showing.
      const auto first = static_cast<std::size_t>(quads(pic.index)) * 6;
      if (first < stream->size()) {
        pic.startPos = (*stream)[first].position;
      } else {
        pic.picSize = 0;
      }
    }
    isNeedRebuild = true;
  });
}

void RichText::LateUpdate() {
  if (!isNeedRebuild) return;
  // Images that are gone must leave the list first, since the loops below count the entries and
  // dereference them.
  std::erase_if(images, [](const Ref<TImage>& image) { return !image; });
  while (images.size() < picInfos.size()) {
    auto child = SceneObject::Create("rich image", &transform());
    child->AddComponent<RectTransform>();
    auto image = child->AddComponent<TImage>();
    image->SetColor(kWhite);
    images.emplace_back(image);
  }
  // Surplus images are hidden and kept for reuse: with three images and one picture, the last two
  // go inactive.
  for (std::size_t i = 0; i < images.size(); ++i) images[i]->object().SetActive(i < picInfos.size());
  const RectTransform& rect = rectTransform();
  // Shifts positions measured from the pivot to ones measured from the rectangle's middle. With
  // pivot (0, 1) and size 200 x 100 this is (-100, 50), so a 20-unit picture starting at x = 10 is
  // centred at -80.
  const Vector2 o = (rect.pivot() - Vector2(0.5f)) * rect.rect().size();
  for (std::size_t i = 0; i < picInfos.size(); ++i) {
    const RichTextPicItem& pic = picInfos[i];
    TImage& image = *images[i];
    image.SetSpriteName(pic.spriteName);
    image.SetRatioSize(pic.picSize, pic.picSize);
    const Vector2 p = Vector2(pic.startPos.x + pic.picSize / 2,
                              pic.startPos.y + pic.picSize / 2 + static_cast<float>(pic.offsetY)) +
                      o;
    image.rectTransform().SetAnchoredPosition(p);
    // Measured from the middle, the right edge is at half the width. This has to follow the
    // activation loop above, which would otherwise show the picture again.
    if (p.x > rect.rect().width / 2) image.object().SetActive(false);
  }
  isNeedRebuild = false;
}

void EmojiRichText::Describe(TypeBuilder<EmojiRichText, RichText>& type) {
  type.Method("GetTextHeight", &EmojiRichText::GetTextHeight)
      .Method("GetTextSize", &EmojiRichText::GetTextSize);
}

float EmojiRichText::GetTextHeight(const std::string& text) { return TText::GetTextHeight(text); }

Vector2 EmojiRichText::GetTextSize(const std::string& text, float maxWidth, float minHeight) {
  // Decoding first makes a picture measure as its single placeholder and not as its marked name.
  return TText::GetTextSize(DecodePic(text), maxWidth, minHeight);
}

void EmojiInputRichText::Describe(TypeBuilder<EmojiInputRichText, EmojiRichText>& type) {
  type.Field("ltext", &EmojiInputRichText::ltext, kScript | kReadOnly);
}

void EmojiInputRichText::SetRichText(const std::string& value) {
  ltext = value;
  std::string escaped;
  // Doubling must come before EncodeEmoji, or the picture markers it adds would be doubled too and
  // read as literals. "≙©" becomes "≙≙©", then "≙≙≙00a9≙", which decodes to a literal marker
  // followed by the picture "00a9".
  for (std::size_t at = 0; at < value.size();) {
    const std::size_t marker = value.find("\u2259", at);
    escaped.append(value, at, marker == std::string::npos ? std::string::npos : marker - at);
    if (marker == std::string::npos) break;
    escaped += "\u2259\u2259";
    // Positions here are bytes of UTF-8, so the step is the marker's encoded size and not 1.
    at = marker + std::string_view("\u2259").size();
  }
  RichText::SetRichText(EmojiDecoder::instance().EncodeEmoji(escaped));
}

void EmojiInputRichText::SetText(std::string value) {
  // Runs before the move below, which may leave value empty.
  SetRichText(value);
  RichText::SetText(std::move(value));
}

}  // namespace wolf
