#include "ui_kit/rich_text/rich_text.h"

#include "engine/ui/ui_fixture.h"

namespace wolf::test {
namespace {

class RichTextTest : public UiTest {
 protected:
  Ref<RichText> text = Add<RichText>("rich", {0, 0}, {400, 100});
  std::string Decode(const std::string& s) { return text->DecodePic(s); }
};

TEST_F(RichTextTest, DecodesPicturesMarkersAndBrokenMarkup) {
  EXPECT_EQ(Decode("plain"), "plain");
  EXPECT_TRUE(text->picInfos.empty());
  EXPECT_EQ(Decode("a≙≙b"), "a≙b");
  EXPECT_EQ(Decode("a≙≙≙paw≙"), "a≙\u3000");
  EXPECT_EQ(text->picInfos.size(), 1u);
  EXPECT_EQ(Decode("end≙"), "end");
  EXPECT_EQ(Decode("cut≙open"), "cut");
  EXPECT_EQ(Decode(""), "");

  EXPECT_EQ(Decode("x≙Big Paw,4≙y≙star,up≙≙a,7,9≙"), "x\u3000y\u3000\u3000");
  ASSERT_EQ(text->picInfos.size(), 3u);
  EXPECT_EQ(text->picInfos[0].spriteName, "bigpaw");
  EXPECT_EQ(text->picInfos[0].offsetY, 4);
  EXPECT_EQ(text->picInfos[0].index, 1);
  EXPECT_EQ(text->picInfos[1].offsetY, 0);  // Not a number.
  EXPECT_EQ(text->picInfos[2].offsetY, 7);  // The first two fields count.
  EXPECT_EQ(text->picInfos[1].ToString(), "index:3,spriteName:star,picSize:14.000000");
  EXPECT_EQ(Decode("≙../x≙"), "\u3000");
  EXPECT_EQ(text->picInfos[0].spriteName, "d83cdf07");
}

TEST_F(RichTextTest, PicturesSitOnTheirPlaceholdersAndImagesAreReused) {
  text->SetFontSize(20);
  text->SetRichText("a≙paw≙b≙star≙");
  Canvas::ForceUpdateCanvases();
  Step();
  ASSERT_EQ(text->images.size(), 2u);
  EXPECT_EQ(text->images[0]->spriteName(), "paw");
  EXPECT_EQ(text->images[0]->object().name(), "rich image");
  EXPECT_GT(text->images[1]->rectTransform().anchoredPosition().x,
            text->images[0]->rectTransform().anchoredPosition().x);
  EXPECT_FLOAT_EQ(text->picInfos[0].picSize, 20);
  TakeErrors("Could not find the sprite");
  TakeLog(LogLevel::kError);
  TakeInfos("!!!!");

  text->SetRichText("one ≙paw≙ only");
  Canvas::ForceUpdateCanvases();
  Step();
  ASSERT_EQ(text->images.size(), 2u);
  EXPECT_TRUE(text->images[0]->object().activeSelf());
  EXPECT_FALSE(text->images[1]->object().activeSelf());
  TakeLog(LogLevel::kError);
  TakeInfos("!!!!");
}

TEST_F(RichTextTest, TypedMarkersStayTextAndEmojiBecomePictures) {
  auto input = Add<EmojiInputRichText>("typed", {0, 0}, {400, 100});
  input->SetText("hi ≙paw≙ \u2764");
  EXPECT_EQ(input->ltext, "hi ≙paw≙ \u2764");
  EXPECT_EQ(input->text(), "hi ≙paw≙ \u2764");
  const std::string shown = input->DecodePic(input->richText());
  EXPECT_EQ(shown, "hi ≙paw≙ \u3000");
  ASSERT_EQ(input->picInfos.size(), 1u);
  EXPECT_EQ(input->picInfos[0].spriteName, "2764");

  auto measuring = Add<EmojiRichText>("measure", {0, 0}, {400, 100});
  const Vector2 size = measuring->GetTextSize("a≙paw≙", 300, 10);
  EXPECT_LE(size.x, 300);
  EXPECT_EQ(measuring->picInfos.size(), 1u);
}

// On the distance-field path colour tags draw no quad and the outline copies come first: a picture
// still finds its own placeholder, after the letter before it.
TEST_F(RichTextTest, PicturesFindTheirPlaceholdersOnTheDistanceFieldPath) {
  auto font = Make<SDFFont>();
  font->pointSize = 10;
  font->lineHeight = 10;
  for (const char16_t c : std::u16string_view(u"ab?<>/=colrde"))
    font->charInfos.push_back({c, {0, 0, 0.1f, 0.1f}, {0, -10, 10, 10}, 12});
  text->SetFontSize(20);
  text->SetSdfFont(font.get());
  text->SetRichText("<color=red>a</color>≙paw≙b");
  for (const bool outline : {false, true}) {
    text->isOutLine = outline;
    text->SetVerticesDirty();
    Canvas::ForceUpdateCanvases();
    ASSERT_TRUE(text->sdfActive());
    ASSERT_EQ(text->picInfos.size(), 1u);
    const RichTextPicItem& pic = text->picInfos[0];
    EXPECT_FLOAT_EQ(pic.picSize, 20);
    // Upper-left: "a" from the left edge, the placeholder at the pen after it, "b" one font size on.
    const float left = text->rectTransform().rect().x;
    EXPECT_FLOAT_EQ(pic.startPos.x, left + 24);
    if (!outline) {
      EXPECT_FLOAT_EQ(text->mesh().vertices.at(8).position.x, left + 24 + 20);  // "b".
    }
  }
  Step();
  TakeLog(LogLevel::kError);
  TakeInfos("!!!!");
}

// Scripts read the text shown: pictures as their placeholders. Nil clears, as the empty text does.
TEST_F(RichTextTest, TheTextIsTheDecodedTextAndNilClears) {
  SetGlobal("rich", text.get());
  Lua("rich.richText = 'a≙paw≙b'; assert(rich.text == 'a\u3000b', rich.text)");
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(text->text(), "a\u3000b");
  EXPECT_GT(text->preferredWidth(), text->GetTextSize("ab", 1000, 0).x);  // The placeholder counts.
  Lua("rich.richText = nil; assert(rich.richText == '' and rich.text == '')");
  Canvas::ForceUpdateCanvases();
  EXPECT_TRUE(text->picInfos.empty());
  // Decoding no text gives it back as it came, and forgets the pictures of the last decoding.
  Lua("assert(rich:DecodePic('x≙paw≙') == 'x\u3000')");
  EXPECT_EQ(text->picInfos.size(), 1u);
  Lua("assert(rich:DecodePic(nil) == nil)");
  EXPECT_TRUE(text->picInfos.empty());
  TakeLog(LogLevel::kError);
  TakeInfos("!!!!");
}

}  // namespace
}  // namespace wolf::test
