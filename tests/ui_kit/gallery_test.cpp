/*
 * Runs the packed gallery as a whole: pages are opened through its Lua functions, frames are
 * stepped so that loading and layout can finish, and the resulting scene objects, logs and pixels
 * are checked. Taps go to positions taken from the live objects, so the tests do not depend on the
 * page layout in numbers. One test also stops the gallery and checks that its materials and
 * sprites are released.
 */
#include "support/gallery.h"
#include "core/assets/loader.h"
#include "core/lua_host/lua_entry.h"
#include "engine/host/application.h"
#include "engine/ui/canvas.h"
#include "ui_kit/graphics/effect_utils.h"
#include "ui_kit/text/text_styles.h"

namespace wolf::test {
namespace {

// The gallery, packed from its content folder and started by its own launcher.
class GalleryTest : public PackedGallery {};

TEST_F(GalleryTest, EveryPageOpensAndClosingLeavesNothingBehind) {
  Step(5);
  for (const char* page : {"images", "masks", "effects", "sdf", "links"}) {
    Run(std::string("Gallery.Open('") + page + "')");
    Step(30);  // Loads, rebuilds and the pictures placed late in the frame.
    const std::string checks = std::string("local page = Engine.SceneObject.Find('") + page + "')\n" +
                               "assert(page and page.transform.childCount > 0, 'the page is empty')";
    Run(checks);
  }
  Run("Gallery.Stop()");
  // Frames must pass before the checks, so that destruction and the releases that follow from it
  // can take place.
  Step(3);
  EXPECT_TRUE(TEffectUtils::managedMaterials().empty());
  for (const char* name : {"wolf", "paw", "star", "star_split", "panel", "masks", "round_wolf", "title",
                           "digits", "digits_sprite", "d83ddc3a", "2764"}) {
    // Find gives null for a name that is no longer loaded, so a leaked sprite is reported by its
    // name.
    EXPECT_EQ(Loader::instance().Find(name), nullptr) << name;
  }
}

TEST_F(GalleryTest, AnEmptyGraphicTakesTaps) {
  Step(10);
  const auto area = SceneObject::Find("area");
  ASSERT_TRUE(area);
  Tap(Vector2(area->transform().position()));
  int counted = 0;
  // The match is on the exact text, so a tap counted twice would read differently and leave the
  // sum at 0.
  for (const auto& label : area->transform().parent()->object().GetComponentsInChildren<TText>())
    counted += label->text() == "taps: 1";
  EXPECT_EQ(counted, 1);
}

TEST_F(GalleryTest, TappingALinkHandsItsValueToTheScript) {
  Run("Gallery.Open('links')");
  Step(10);
  const auto link = SceneObject::Find("link");
  ASSERT_TRUE(link);
  const auto text = link->GetComponent<UrlText>();
  ASSERT_EQ(text->entries.size(), 2u);
  EXPECT_EQ(text->entries[1].Rects.size(), 2u);  // "pack elder" wraps onto a second row.
  // The link's rectangle is in the text's own space; TransformPoint turns its centre into the
  // point to tap.
  const Vector2 centre = text->entries[0].Rects.at(0).center();
  Tap(Vector2(text->transform().TransformPoint(Vector3(centre, 0))));
  EXPECT_EQ(TakeInfos("rules"), 1);
  int answered = 0;
  for (const auto& label : SceneObject::Find("links")->GetComponentsInChildren<TText>())
    answered += label->text() == "link: rules";
  EXPECT_EQ(answered, 1);
}

TEST_F(GalleryTest, DistanceFieldTextStaysSharpWhenEnlarged) {
  Run("Gallery.Open('sdf')");
  Step(20);
  // The same enlargement of the bitmap font, baked at 40 pixels, for comparison.
  const auto bitmap = SceneObject::Find("digits");
  ASSERT_TRUE(bitmap);
  const auto bitmapText = bitmap->GetComponent<Text>();
  // Three times the baked size, 120 against 40. The rectangle is enlarged as well, to give the
  // bigger digits room.
  bitmapText->SetFontSize(120);
  bitmapText->SetText("45");
  bitmap->GetComponent<RectTransform>()->SetSizeDelta({440, 140});
  Step(2);
  const Bitmap shot = Screenshot();
  // The longest run of pixels between background and glyph on the middle line of a graphic: how far an
  // edge is smeared.
  const auto longestEdge = [&](const Graphic& graphic) {
    // Corner 0 is the bottom left, 1 the top left and 2 the top right, so the mean of the first
    // two heights is the middle line.
    const auto corners = graphic.rectTransform().GetWorldCorners();
    const int y = static_cast<int>((corners[0].y + corners[1].y) / 2);
    int ramp = 0, longest = 0;
    for (int x = std::max(0, static_cast<int>(corners[0].x));
         x < std::min(540, static_cast<int>(corners[2].x)); ++x) {
      const Color32 pixel = shot.Get(x, y);
      const int value = std::max({pixel.r, pixel.g, pixel.b});
      // A brightness strictly between 100 and 200 counts as smeared, and any other pixel resets
      // the run. For 30, 120, 160, 180, 255 the run grows to 3, which becomes the longest.
      ramp = value > 100 && value < 200 ? ramp + 1 : 0;
      longest = std::max(longest, ramp);
    }
    return longest;
  };
  // Stays -1 if no text of size 96 exists, which the check for at least 0 below then catches.
  int sdf = -1;
  for (const auto& text : Canvas::All().front()->object().GetComponentsInChildren<TText>()) {
    if (text->fontSize() != 96) continue;
    ASSERT_TRUE(text->sdfActive());
    sdf = longestEdge(*text);
  }
  const int stretched = longestEdge(*bitmapText);
  EXPECT_GE(sdf, 0);
  EXPECT_LE(sdf, 2);
  EXPECT_GT(stretched, sdf) << "the comparison itself is sharp";
}

}  // namespace
}  // namespace wolf::test
