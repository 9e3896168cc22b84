#include "engine/assets/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "support/engine_test.h"
#include "ui_kit/graphics/pixel_mask.h"
#include "ui_kit/text/text_styles.h"

namespace wolf::test {
namespace {

// What a player sees of the kit's texts, read back from the screen: a baked distance-field font, on
// a screen of 540 x 960 canvas units drawn at one or two screen pixels a unit.
class TextPixelsTest : public EngineTest, public testing::WithParamInterface<int> {
 protected:
  TextPixelsTest() {
    UseContent({{"resources/howl.sdffont.lua",
                 "return SDFFontSource { family = 'Quicksand', pointSize = 32, spread = 6 }"},
                {"project.lua", "return { scenes = { 'boot' }, include = { '" +
                                    (SourceFolder() / "content/framework").string() + "' } }"}});
    font = Resources::Load<SDFFont>("howl");
    scale = static_cast<float>(GetParam());
    OpenWindow(540 * GetParam(), 960 * GetParam());
    canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
    auto scaler = canvas->object().AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::kScaleWithScreenSize;
    scaler->referenceResolution = {540, 960};
    canvas->object().AddComponent<GraphicRaycaster>();
    SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
  }

  // A rectangle at `position` from its parent's centre, its object switched off until `Show`.
  template <class T>
  Ref<T> Hidden(std::string name, Vector2 position, Vector2 size, Transform* parent = nullptr) {
    auto object = SceneObject::Create(std::move(name), parent ? parent : &canvas->transform());
    object->SetActive(false);
    auto rect = object->AddComponent<RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return object->template AddComponent<T>();
  }
  template <class T>
  Ref<T> Add(std::string name, Vector2 position, Vector2 size, Transform* parent = nullptr) {
    auto added = Hidden<T>(std::move(name), position, size, parent);
    added->object().SetActive(true);
    return added;
  }
  Ref<TText> Label(Transform& parent, int size = 44) {
    auto text = Add<TText>("label", {0, 0}, {460, 80}, &parent);
    text->SetFontSize(size);
    text->SetAlignment(TextAnchor::kMiddleCenter);
    return text;
  }

  // The screen pixel under a point of the canvas, from its centre.
  Vector2 Screen(Vector2 local) const { return Vector2(270, 480) * scale + local * scale; }

  // The lit pixels of a canvas rectangle (its centre and size), lit against the brightest of them: how
  // many, how many of them only partly lit (the blur of a field drawn as a picture), their mean colour.
  struct Ink {
    int lit = 0, soft = 0;
    Vector3 color{0};
    float softShare() const { return lit > 0 ? static_cast<float>(soft) / static_cast<float>(lit) : 1; }
  };
  Ink Measure(const Bitmap& shot, Vector2 centre, Vector2 size) const {
    const Vector2 low = Screen(centre - size / 2.0f), high = Screen(centre + size / 2.0f);
    const auto each = [&](const std::function<void(const Color32&, int)>& visit) {
      for (int y = static_cast<int>(low.y); y < static_cast<int>(high.y); ++y) {
        for (int x = static_cast<int>(low.x); x < static_cast<int>(high.x); ++x) {
          const Color32 pixel = shot.Get(x, y);
          visit(pixel, std::max({pixel.r, pixel.g, pixel.b}));
        }
      }
    };
    int peak = 0;
    each([&](const Color32&, int light) { peak = std::max(peak, light); });
    Ink ink;
    if (peak < 48) return ink;
    each([&](const Color32& pixel, int light) {
      if (light * 5 < peak) return;
      ++ink.lit;
      ink.soft += light * 10 < peak * 7;
      ink.color += Vector3(pixel.r, pixel.g, pixel.b);
    });
    if (ink.lit > 0) ink.color /= static_cast<float>(ink.lit);
    return ink;
  }

  Ref<SDFFont> font;
  Ref<Canvas> canvas;
  float scale = 1;
};

INSTANTIATE_TEST_SUITE_P(Scales, TextPixelsTest, testing::Values(1, 2));

// The same line, its font given in every way that a panel gives it, each under a clip mask, at
// three gray levels: sharp as the text that was authored with its font, and measured the same.
TEST_P(TextPixelsTest, DistanceFieldTextIsSharpHoweverItsFontCame) {
  auto manager = SceneObject::Create("styles")->AddComponent<TTextStyleManager>();
  auto style = Add<TTextStyle>("style", {0, -400}, {10, 10});
  style->SetFontSize(44);
  style->SetSdfFont(font.get());
  manager->styles = {nullptr, style};

  const std::pair<std::string, std::function<void(TText&)>> ways[] = {
      {"authored", [](TText&) {}},
      {"by a script, then its text",
       [&](TText& text) {
         SetGlobal("label", &text);
         SetGlobal("howl", font.get());
         Lua("label.sdfFont = howl; label.text = 'Howl 44'");
       }},
      {"by a script, after its text",
       [&](TText& text) {
         text.SetText("Howl 44");
         SetGlobal("label", &text);
         SetGlobal("howl", font.get());
         Lua("label.sdfFont = howl");
       }},
      {"by a style",
       [](TText& text) {
         text.SetText("Howl 44");
         TTextStyleManager::SetStyle(1, text);
       }},
      {"forced to the toolkit and back", [&](TText& text) {
         text.SetForceDynamic(true);
         text.SetSdfFont(font.get());
         text.SetText("Howl 44");
         Canvas::ForceUpdateCanvases();
         text.SetForceDynamic(false);
       }}};
  for (const int gray : {-1, 1, 2}) {
    std::vector<Ref<TText>> labels;
    float y = 300;
    for (const auto& [way, give] : ways) {
      auto mask = Add<TPixelMask>("mask", {0, y}, {480, 100});
      mask->showMaskGraphic = false;
      if (labels.empty()) {  // Authored: the font and the text are there when the label wakes.
        auto text = Hidden<TText>("label", {0, 0}, {460, 80}, &mask->transform());
        text->SetFontSize(44);
        text->SetAlignment(TextAnchor::kMiddleCenter);
        text->SetSdfFont(font.get());
        text->SetText("Howl 44");
        text->object().SetActive(true);
        labels.push_back(text);
      } else {
        labels.push_back(Label(mask->transform()));
        give(*labels.back());
      }
      labels.back()->ChangeGray(gray);
      y -= 120;
    }
    Step(3);
    const Bitmap shot = Screenshot();
    const Ink reference = Measure(shot, {0, 300}, {480, 100});
    ASSERT_GT(reference.lit, 200);
    EXPECT_LT(reference.softShare(), 0.4f);
    for (std::size_t i = 0; i < labels.size(); ++i) {
      SCOPED_TRACE(ways[i].first + ", gray " + std::to_string(gray));
      TText& text = *labels[i];
      EXPECT_TRUE(text.sdfActive());
      const Material* material = text.materialForRendering();
      EXPECT_EQ(material->shaderName(), "UI/TGUIGraphic_Font");
      EXPECT_TRUE(material->IsKeywordEnabled("_MASK"));
      EXPECT_EQ(material->IsKeywordEnabled("_GRAY"), gray == 1);
      EXPECT_FLOAT_EQ(text.preferredWidth(), labels[0]->preferredWidth());
      EXPECT_GT(text.preferredWidth(), 100);
      const Ink ink = Measure(shot, {0, 300 - 120.0f * static_cast<float>(i)}, {480, 100});
      EXPECT_LT(ink.softShare(), reference.softShare() + 0.05f);
      EXPECT_NEAR(ink.lit, reference.lit, reference.lit / 10);
    }
    for (auto& label : labels) Destroy(&label->transform().parent()->object());
    Step();
  }
}

// The corners of character i of a distance-field text at the canvas's centre, four a character.
Rect GlyphBox(const Graphic& text, int i) {
  const auto& verts = text.mesh().vertices;
  Vector2 low(1e9f), high(-1e9f);
  for (int k = 4 * i; k < 4 * i + 4; ++k) {
    low = glm::min(low, Vector2(verts.at(k).position));
    high = glm::max(high, Vector2(verts.at(k).position));
  }
  return Rect::FromCorners(low, high);
}

TEST_P(TextPixelsTest, ColourTagsAfterANestedPairKeepTheirColours) {
  auto text = Label(canvas->transform(), 44);
  text->SetHorizontalOverflow(HorizontalWrapMode::kOverflow);
  text->SetSdfFont(font.get());
  text->SetText("<color=red>a<color=blue>b</color>c</color> <color=blue>X</color> <color=green>G</color>");
  ASSERT_TRUE(text->sdfActive());
  Step(2);
  const Bitmap shot = Screenshot();
  // Characters of "abc X G" and the colour that each must show.
  const std::pair<int, Vector3> glyphs[] = {
      {0, {255, 0, 0}}, {1, {0, 0, 255}}, {2, {255, 0, 0}}, {4, {0, 0, 255}}, {6, {0, 255, 0}}};
  for (const auto& [index, colour] : glyphs) {
    SCOPED_TRACE(index);
    const Rect box = GlyphBox(*text, index);
    const Ink ink = Measure(shot, box.center(), box.size() * Vector2(0.4f, 1));  // Clear of its neighbours.
    ASSERT_GT(ink.lit, 10);
    for (int channel = 0; channel < 3; ++channel) {
      if (colour[channel] > 0) {
        EXPECT_GT(ink.color[channel], 120);
      } else {
        EXPECT_LT(ink.color[channel], 60);
      }
    }
  }
}

// Taps every few units along a row of links answer the link whose colour shows there and nothing
// between them, on the toolkit path (the reference) and on the distance-field path alike.
TEST_P(TextPixelsTest, LinksAnswerOverTheirOwnWordsOnBothPaths) {
  for (const bool field : {false, true}) {
    SCOPED_TRACE(field ? "distance field" : "toolkit");
    auto link = Add<UrlText>("link", {0, 0}, {520, 80});
    link->SetFontSize(32);
    link->SetAlignment(TextAnchor::kMiddleCenter);
    link->SetHorizontalOverflow(HorizontalWrapMode::kOverflow);
    if (field) link->SetSdfFont(font.get());
    link->SetText(
        "<color=#808080>Go</color> <url=north><color=#ff0000>far north</color></url> or "
        "<url=den><color=#0000ff>the den</color></url>");
    ASSERT_EQ(link->sdfActive(), field);
    std::string answer;
    link->OnClick = [&](std::string value) { answer = std::move(value); };
    Step(2);
    const Bitmap shot = Screenshot();
    // The columns, in canvas units, where each link's colour shows on the row.
    const auto columns = [&](int channel) {
      Vector2 span(1e9f, -1e9f);
      for (int x = -260; x < 260; ++x) {
        for (int y = -30; y < 30; ++y) {
          const Vector2 at = Screen({static_cast<float>(x), static_cast<float>(y)});
          const Color32 pixel = shot.Get(static_cast<int>(at.x), static_cast<int>(at.y));
          const int values[] = {pixel.r, pixel.g, pixel.b};
          if (values[channel] > 150 && values[(channel + 1) % 3] < 60 && values[(channel + 2) % 3] < 60) {
            span = {std::min(span.x, static_cast<float>(x)), std::max(span.y, static_cast<float>(x))};
          }
        }
      }
      return span;
    };
    const Vector2 north = columns(0), den = columns(2);
    ASSERT_LT(north.x, north.y);
    ASSERT_LT(north.y + 30, den.x);
    int answered = 0;
    for (float x = -255; x < 255; x += 5) {
      answer.clear();
      Tap(Screen({x, 0}));
      const std::string expected = x > north.x + 2 && x < north.y - 2 ? "north"
                                   : x > den.x + 2 && x < den.y - 2   ? "den"
                                                                      : "?";
      const bool between = x < north.x - 12 || (x > north.y + 12 && x < den.x - 12) || x > den.y + 12;
      if (expected != "?") {
        EXPECT_EQ(answer, expected) << "at " << x;
        ++answered;
      } else if (between) {
        EXPECT_EQ(answer, "") << "at " << x;
      }
    }
    EXPECT_GT(answered, 20);
    TakeLog(LogLevel::kInfo);
    Destroy(&link->object());
    Step();
  }
}

// The dots of a wrapped text cut short stay inside its box, whatever its pivot and size.
TEST_P(TextPixelsTest, WrappedTailCutDotsStayInsideTheBox) {
  const Vector2 pivots[] = {{0, 0.5f}, {0.5f, 0.5f}, {1, 0.5f}};
  for (const int size : {20, 44}) {
    for (const Vector2& pivot : pivots) {
      SCOPED_TRACE(testing::Message() << "size " << size << ", pivot " << pivot.x);
      auto text = Add<TText>("cut", {0, 0}, {240, size * 2.3f});
      text->rectTransform().SetPivot(pivot);
      text->rectTransform().SetAnchoredPosition({125 - 240 * (1 - pivot.x), 0});  // Its right edge at 125.
      text->SetFontSize(size);
      text->isWrapTailCut = true;
      text->SetText(std::string(300, 'l'));  // No break: narrow glyphs up to the edge.
      Step(2);
      const Bitmap shot = Screenshot();
      const Ink inside = Measure(shot, {5, 0}, {240, size * 2.3f});
      const Ink past = Measure(shot, {145, 0}, {38, size * 2.3f});
      EXPECT_GT(inside.lit, 50);
      EXPECT_EQ(past.lit, 0);
      ASSERT_FALSE(text->mesh().vertices.empty());
      float right = -1e9f;
      for (const UIVertex& vertex : text->mesh().vertices) right = std::max(right, vertex.position.x);
      EXPECT_LE(right, text->rectTransform().rect().max().x + 0.5f);
      Destroy(&text->object());
      Step();
    }
  }
}

}  // namespace
}  // namespace wolf::test
