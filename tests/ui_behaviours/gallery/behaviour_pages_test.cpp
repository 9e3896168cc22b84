/*
 * Drives the gallery's pages from its packed content as a player would: a page is opened, touches
 * are posted at the centres of named objects, frames are run, and the outcome is read from the
 * status text, the components or the pixels of a screenshot. A tap or a script call comes first
 * and the frames it needs after it, so the waits belong to the checks. The last part starts the
 * app on three phone shapes and checks that the notch flag, the layers and the fitted objects
 * agree.
 */
#include <sstream>
#include "app/wiring.h"

#include "core/assets/loader.h"
#include "core/audio/audio_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/base/files.h"
#include "engine/host/application.h"
#include "engine/ui/canvas.h"
#include "platform/gm_console/gm_plugin.h"
#include "support/gallery.h"
#include "support/process.h"
#include "ui_behaviours/adapters/notch_adjust.h"
#include "ui_behaviours/layers/ui_auto_root.h"
#include "ui_behaviours/map/map_input_manager.h"
#include "ui_behaviours/panels/mediator.h"
#include "ui_behaviours/scene/effect_reference.h"
#include "ui_behaviours/scene/gaussian_blur.h"
#include "ui_behaviours/scene/spine_ctrl.h"
#include "ui_kit/text/ttext.h"

namespace wolf::test {
namespace {

// The screen point of the named object's centre, on an overlay or through its canvas's camera.
Vector2 At(std::string_view name) {
  const auto object = SceneObject::Find(std::string(name));
  // A failure is recorded here without ending the test, as gtest's ASSERT macros cannot be used in
  // a function that returns a value. The caller then goes on with the point (0, 0).
  EXPECT_TRUE(object) << name;
  if (!object) return Vector2(0);
  const Vector3 world = object->transform().position();
  const auto canvas = object->GetComponentInParent<Canvas>();
  // Without an event camera the world position is taken as screen pixels already; with one it has
  // to be projected.
  const Camera* camera = canvas ? canvas->rootCanvas().eventCamera() : nullptr;
  return Vector2(camera ? camera->WorldToScreenPoint(world) : world);
}

// The gallery's behaviour pages, packed from its content folder and driven with touches, as a player
// would.
class BehaviourPagesTest : public PackedGallery {
 protected:
  void Open(std::string_view page, int frames = 20) { PackedGallery::Open(page, frames); }
  static std::string Status() { return SceneObject::Find("status")->GetComponent<TText>()->text(); }
  // The largest step in brightness between neighbouring pixels on a row: how sharp the row is.
  static int Sharpest(const Bitmap& shot, int y) {
    // Works on the largest change of a single channel, since a blur spreads an edge over many
    // pixels and so lowers the step between two neighbours.
    int sharpest = 0;
    for (int x = 1; x < shot.width(); ++x) {
      const Color32 a = shot.Get(x - 1, y), b = shot.Get(x, y);
      sharpest = std::max({sharpest, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    }
    return sharpest;
  }
};

TEST_F(BehaviourPagesTest, EveryPageOpensAndLeavesNothingBehind) {
  for (const char* page : {"panels", "looks", "gestures", "widgets", "followers", "map", "quality",
                           "skeleton", "capture", "qr", "music", "video", "console"}) {
    SCOPED_TRACE(page);
    Open(page);
    Step(10);
    Keep(page);
    const auto built = SceneObject::Find(page);
    ASSERT_TRUE(built);
    EXPECT_GT(built->transform().childCount(), 1);
    // What a page sets up outside its own object. It must exist while the page is open, and the
    // same names are looked for again after the last page has closed.
    const std::map<std::string, std::vector<std::string>> outside = {
        {"panels", {"UIRoot(Clone)", "blur_camera(Clone)"}},
        {"capture", {"diorama(Clone)"}},
        {"console", {"gm_console(Clone)"}}};
    if (const auto it = outside.find(page); it != outside.end()) {
      for (const std::string& name : it->second) EXPECT_TRUE(SceneObject::Find(name)) << name;
    }
  }
  // Opening one more page closes the console page, so the checks below see what the whole round
  // has left.
  Run("Gallery.Open('images')");
  Step(2);
  // The pages that set things up outside themselves took them down again.
  EXPECT_EQ(Canvas::All().size(), 1u);
  // One canvas remains and it draws as an overlay, so no page has left the gallery drawing through
  // a camera.
  EXPECT_EQ(Canvas::All().front()->renderMode, RenderMode::kScreenSpaceOverlay);
  for (const char* name :
       {"UIRoot(Clone)", "blur_camera(Clone)", "diorama(Clone)", "gm_console(Clone)", "popup_panel(Clone)"})
    EXPECT_FALSE(SceneObject::Find(name)) << name;
  // Only the shelves that the build carries get tabs: the video page may be absent, the rest are there.
  Run("Gallery.ShowShelf(2)");
  Step();
  EXPECT_TRUE(SceneObject::Find("tab_console"));
  // The expected answer comes from the source folder, so the test holds for builds with and
  // without the video page.
  EXPECT_EQ(static_cast<bool>(SceneObject::Find("tab_video")),
            std::filesystem::exists(SourceFolder() / "examples/gallery/scripts/gallery/pages/video.lua"));
  // Whatever the pages loaded is given back when the gallery closes.
  Run("Gallery.Stop()");
  Step(3);
  // These are names of loaded assets, without the "(Clone)" of the objects made from them:
  // destroying the objects is not enough, the assets must be released too.
  for (const char* name : {"state_buttons", "gray_panel", "popup_panel", "blur_camera", "screen_fit",
                           "gallery_audio", "sparkle", "wolf_puppet", "diorama", "gm_console", "postcard"})
    EXPECT_EQ(Loader::instance().Find(name), nullptr) << name;
}

TEST_F(BehaviourPagesTest, APopUpStandsOnItsLayerOverTheBlurredPageAndClosesWithItsSound) {
  Open("panels");
  const int row = 771;  // Through the title of the layers card, above the pop-up's card.
  // Taken before the pop-up opens, as the measure for the blurred row: the test asks for less than
  // half of this value, not for a fixed number.
  const int sharp = Sharpest(Screenshot(), row);
  Tap(At("open"));
  StepSeconds(0.5f);
  const auto popup = SceneObject::Find("popup_panel(Clone)");
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->transform().parent()->object().name(), "PopupUI") << "540 x 960 is not a tall screen";
  const auto blur = SceneObject::Find("blur_camera(Clone)")->GetComponent<GaussianBlur>();
  EXPECT_TRUE(blur->enabled());
  EXPECT_EQ(UIAutoRoot::instance->blurEffect, blur);
  Keep("panels_popup");
  const Bitmap shot = Screenshot();
  EXPECT_LT(Sharpest(shot, row), sharp / 2) << "the page behind is blurred";
  // The screen is 540 x 960, so this is 170 above its centre.
  const Color32 card = shot.Get(270, 480 + 170);  // The pop-up's paper, drawn over the blur, unblurred.
  EXPECT_GT(card.r, 220);
  EXPECT_GT(card.g, 210);

  // The button clicks on its channel; the panel's close sound comes as the close animation starts.
  const auto audio = AudioManager::instance;
  // Silenced first, so that if it plays after the tap, the close sound started it and not
  // something left from the opening.
  audio->effectOneShotAudioSource->Stop();
  Tap(At("close"));
  EXPECT_TRUE(audio->effectAudioSources.at(2)->isPlaying());
  EXPECT_TRUE(audio->effectOneShotAudioSource->isPlaying());
  // The panel stays active while its close animation runs; it is hidden, and the blur switched off
  // with it, by the later check.
  EXPECT_TRUE(popup->activeSelf());
  StepSeconds(0.4f);
  EXPECT_FALSE(popup->activeSelf());
  EXPECT_FALSE(blur->enabled());
  EXPECT_EQ(Status(), "closed: the panel is hidden, ready to open again");
}

TEST_F(BehaviourPagesTest, AGrayPanelTakesNoTapsAndAKiteOnlyTapsInside) {
  Open("looks");
  // Takes a new screenshot at each call, so a frame has to run between a tap and the next reading.
  const auto pixel = [&](std::string_view name) {
    const Vector2 at = At(name) + Vector2(0, 20);  // On the wolf's blue, above its face.
    return Screenshot().Get(static_cast<int>(at.x), static_cast<int>(at.y));
  };
  const Color32 coloured = pixel("wolf");
  EXPECT_GT(coloured.b, coloured.r + 40) << "a blue backdrop";
  Tap(At("gray"));
  Step();
  Keep("looks_gray");
  const Color32 gray = pixel("wolf");
  // In a gray pixel red and blue are close, where the coloured one had blue more than 40 above
  // red.
  EXPECT_NEAR(gray.r, gray.b, 12) << "gray at level 1";
  Tap(At("hunt"));
  // The text is still the one set by the gray button, which shows that the tap on the locked
  // button did nothing.
  EXPECT_EQ(Status(), "gray: pictures at level 1, the button locked");
  Tap(At("normal"));
  Step();
  EXPECT_NEAR(pixel("wolf").b, coloured.b, 3);
  Tap(At("hunt"));
  EXPECT_EQ(Status(), "the panel's button took a tap");

  // The kite's centre counts; a corner of its square frame, outside the kite, does not.
  const Vector2 kite = At("kite");
  Tap(kite);
  EXPECT_EQ(Status(), "inside the kite: 1");
  Tap(kite + Vector2(120, 55));
  // The count is part of the text, so a tap taken in the corner would read 2.
  EXPECT_EQ(Status(), "inside the kite: 1");
}

TEST_F(BehaviourPagesTest, AHeldButtonRepeatsAndASwipeFromTheEdgeTakesTheViewAway) {
  Open("gestures");
  const Vector2 feed = At("feed");
  // The finger goes down and stays down: the repeats come from time passing, and the release is
  // posted only after half a second.
  Input::PostTouch(0, TouchPhase::kBegan, feed);
  StepSeconds(0.5f);
  Input::PostTouch(0, TouchPhase::kEnded, feed);
  Step();
  EXPECT_EQ(Status(), "held: tick 2, then let go");
  Tap(feed);
  EXPECT_EQ(Status(), "a tap: one piece, then let go");

  // A press away from the edge moves nothing; one at the edge swipes the view away.
  const float y = At("front_view").y;
  Drag({200, y}, {500, y});
  StepSeconds(0.5f);
  // 270 is the middle of the 540 wide screen: the view has come back to its place after a drag
  // that began too far from the edge.
  EXPECT_NEAR(At("front_view").x, 270, 0.5f);
  // The swipe is made of two drags that meet at x = 300, so a picture can be kept while the view
  // is partly moved.
  Drag({10, y}, {300, y}, 10, false);
  Keep("gestures_swiping");
  Drag({300, y}, {420, y}, 2);
  StepSeconds(0.5f);
  EXPECT_FALSE(SceneObject::Find("front_view"));
  EXPECT_EQ(Status(), "the view has gone: the den is shown");
  Tap(At("again"));
  EXPECT_NEAR(At("front_view").x, 270, 0.5f);
}

TEST_F(BehaviourPagesTest, TwoFingersZoomTheMapAndATapNamesItsPoint) {
  Open("map");
  const auto map = SceneObject::Find("world_map")->GetComponent<MapInputManager>();
  const Vector2 centre{270, 560};
  Input::PostTouch(0, TouchPhase::kBegan, centre - Vector2(80, 0));
  Input::PostTouch(1, TouchPhase::kBegan, centre + Vector2(80, 0));
  Step();
  for (int i = 1; i <= 10; ++i) {
    // The fingers start 160 apart and each round widens that by 30. After ten rounds they are 460
    // apart, at 230 to either side of the centre, where they are lifted below.
    Input::PostTouch(0, TouchPhase::kMoved, centre - Vector2(80 + 15 * i, 0));
    Input::PostTouch(1, TouchPhase::kMoved, centre + Vector2(80 + 15 * i, 0));
    Step();
  }
  // The fingers moved 300 further apart and the screen's diagonal is 1101.45, so the scale is 1 +
  // 300 / 1101.45 * 2 = 1.545.
  EXPECT_NEAR(map->currentScale, 1 + 300 / glm::length(Vector2(540, 960)) * 2, 1e-3f);
  Keep("map_zoomed");
  // Read while the fingers are still down. The tap after their release must name the same point,
  // so letting go may not shift or scale the map.
  const Vector2 under = map->ScreenPosToMapPos(centre);
  Input::PostTouch(0, TouchPhase::kEnded, centre - Vector2(230, 0));
  Input::PostTouch(1, TouchPhase::kEnded, centre + Vector2(230, 0));
  Step(2);
  // The pinch has to be over before the tap, or the tap could be taken as part of it.
  EXPECT_EQ(map->curInputStatus, MapInputManager::InputStatus::None);
  Tap(centre);
  EXPECT_EQ(Status(),
            fmt::format("tapped the map at {}, {}", static_cast<int>(under.x), static_cast<int>(under.y)));
}

TEST_F(BehaviourPagesTest, AHeldCornerOpensTheConsoleAndTypedQuotesArriveAsTyped) {
  Open("console");
  const auto panel = SceneObject::Find("gm_console(Clone)")->transform().Find("Canvas");
  ASSERT_TRUE(panel);
  // The console object exists as soon as the page opens, but its panel stays hidden until the
  // corner has been held.
  EXPECT_FALSE(panel->object().activeSelf());
  Input::PostTouch(0, TouchPhase::kBegan, {520, 790});
  StepSeconds(1.2f);
  EXPECT_TRUE(panel->object().activeSelf()) << "open while still held";
  Input::PostTouch(0, TouchPhase::kEnded, {520, 790});
  Step();
  const auto output = panel->Find("Panel/Output")->object().GetComponent<TText>();
  EXPECT_EQ(output->text(), "console open: type Lua, or a GM command");

  // The raw string leaves the escapes to Lua, so the field gets two double quotes, one backslash
  // and a real line break. The send button must pass them on unchanged, with os.exit() as mere
  // text.
  Run(R"(GMPlugin.instance.input.text = 'say "hi", \\ and' .. "\n" .. 'os.exit()')");
  Keep("console_open");
  Tap(At("send"));
  EXPECT_EQ(output->text(), "to the server: say \"hi\", \\ and\nos.exit()");
  // The other button runs the text as Lua instead of sending it, so the answer is the product and
  // not the typed line.
  Run("GMPlugin.instance.input.text = 'say(6 * 7)'");
  Tap(At("run"));
  EXPECT_EQ(output->text(), "42");
  Tap(At("Switch"));
  EXPECT_EQ(output->text(), "fast hunts: true");
  Tap(At("hide"));
  EXPECT_FALSE(panel->object().activeSelf());
}

TEST_F(BehaviourPagesTest, TheSpotlightDarkensAllButTheStarUntilTheStarIsTapped) {
  Open("widgets");
  // Both brightness checks compare with this picture, as the page's own colours differ from place
  // to place.
  const Bitmap before = Screenshot();
  Tap(At("spot"));
  StepSeconds(0.6f);
  const auto star = SceneObject::Find("star");
  // The star's world position serves as a pixel position, and it is read after the mask has had
  // its time to appear.
  const Vector2 spot(star->transform().position());
  Keep("widgets_spotlight");
  const Bitmap shown = Screenshot();
  const auto at = [](const Bitmap& shot, Vector2 p) {
    return shot.Get(static_cast<int>(p.x), static_cast<int>(p.y));
  };
  EXPECT_NEAR(at(shown, spot).r, at(before, spot).r, 8) << "the spot is clear";
  EXPECT_LT(at(shown, {40, 40}).r, at(before, {40, 40}).r * 0.7) << "the rest is darkened";
  // This button lies under the mask, away from the star, so the tap must reach the mask and not
  // the button.
  Tap(At("again"));
  EXPECT_EQ(Status(), "only the spot takes taps now") << "the mask takes the taps beside the spot";
  Tap(spot);
  EXPECT_EQ(Status(), "the star was tapped: the mask is gone");
  EXPECT_FALSE(SceneObject::Find("mask"));
}

TEST_F(BehaviourPagesTest, MusicCrossFadesPausesAndComesBack) {
  Open("music");
  const auto audio = AudioManager::instance;
  ASSERT_TRUE(audio);
  StepSeconds(2.1f);  // The day tune fades in as the page opens.
  // The cross-fade uses two sources and the manager's current one changes with the tune, so the
  // old one is held here to watch it fade.
  const Ref<AudioSource> day = audio->currMusicAudioSource;
  EXPECT_EQ(day->clip->name(), "theme_day");
  EXPECT_FLOAT_EQ(day->volume(), 1);
  // Read just before the change of tune, for the last check of this test.
  const float left = day->time();
  Tap(At("night"));
  StepSeconds(1);
  const Ref<AudioSource> night = audio->currMusicAudioSource;
  EXPECT_EQ(night->clip->name(), "theme_night");
  // One second is halfway through the fade: the new tune has risen to a half while the old one has
  // fallen to a half, and both play.
  EXPECT_NEAR(night->volume(), 0.5f, 0.03f);
  EXPECT_NEAR(day->volume(), 0.5f, 0.03f);
  EXPECT_TRUE(day->isPlaying());
  StepSeconds(1.1f);
  // 2.1 seconds after the tap the fade is over, and the old source is stopped rather than left
  // playing at volume 0.
  EXPECT_FALSE(day->isPlaying());
  EXPECT_FLOAT_EQ(night->volume(), 1);

  Tap(At("pause"));
  StepSeconds(2.1f);
  EXPECT_FLOAT_EQ(night->volume(), 0);
  EXPECT_TRUE(night->isPlaying()) << "a paused tune goes on, silent";
  Tap(At("resume"));
  StepSeconds(2.1f);
  EXPECT_FLOAT_EQ(night->volume(), 1);
  // Back to the day tune where it was left.
  Tap(At("day"));
  // The day tune went on playing while it faded out, yet it resumes where the change began, not
  // where it fell silent.
  EXPECT_NEAR(audio->GetMusicCurrentTime(), left, 0.1f);
}

TEST_F(BehaviourPagesTest, ThePuppetChangesSkinsHowlsAndHoldsAPose) {
  Open("skeleton");
  const auto ctrl = SceneObject::Find("wolf_puppet(Clone)")->GetComponent<SpineCtrl>();
  ASSERT_TRUE(ctrl);
  // A quad has four vertices, so this counts the pictures drawn for the current skin.
  const auto quads = [&] { return ctrl->spine->mesh().vertices.size() / 4; };
  const auto head = [&] { return ctrl->spine->skeleton()->FindBone("head")->rotation; };
  EXPECT_EQ(quads(), 3u) << "body, scarf and grey head";
  Tap(At("arctic"));
  Step();
  EXPECT_EQ(quads(), 2u) << "the arctic skin alone has no scarf";
  // This is a scene object named "head", not the bone of that name read above. Its place is noted
  // to show that it moves with the howl.
  const Vector3 star = SceneObject::Find("head")->transform().position();
  Tap(At("howl"));
  StepSeconds(0.5f);
  EXPECT_GT(head(), 30);
  EXPECT_GT(glm::distance(SceneObject::Find("head")->transform().position(), star), 5)
      << "the follower rides on the head";
  Tap(At("hold"));
  // Compared exactly after half a second, so the pose must stand still and not just slow down.
  const float held = head();
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(head(), held);
  Tap(At("idle"));
  StepSeconds(0.4f);
  EXPECT_NE(head(), held) << "playing again runs at full speed";
}

TEST_F(BehaviourPagesTest, TheCameraPictureDarkensAtDuskAndIsWrittenOut) {
  Open("capture", 30);
  const Vector2 ground = At("view") + Vector2(0, -60);
  // A new screenshot is taken for each reading; the point lies 60 below the middle of the view, on
  // the grass.
  const auto pixel = [&] { return Screenshot().Get(static_cast<int>(ground.x), static_cast<int>(ground.y)); };
  const Color32 day = pixel();
  EXPECT_GT(day.g, 80) << "lit grass";
  Tap(At("dusk"));
  Step(2);
  Keep("capture_dusk");
  const Color32 dusk = pixel();
  EXPECT_LT(dusk.g, day.g * 0.5) << "the dark tint";
  // Compares blue against green in both pictures by cross-multiplying: dusk.b / dusk.g > day.b /
  // day.g, without a division. A plain comparison of blue would fail, since dusk is darker as a
  // whole.
  EXPECT_GT(dusk.b * day.g, day.b * dusk.g) << "and bluer than by day";

  Tap(At("shoot"));
  Step(6);
  EXPECT_EQ(Status(), "the picture is on disk");
  const auto file = Bitmap::Decode(ReadFile(Application::saveFolder() + "/Screenshot.png"));
  ASSERT_TRUE(file);
  EXPECT_EQ(file->width(), 512);
  // Rows count upward, so row 500 lies in the sky.
  const Color32 sky = file->Get(256, 500);
  EXPECT_GT(sky.b, sky.r) << "the camera's own picture, sky at the top";

  // Leaving the page before the picture is taken: the capture goes with the page, the page's callback
  // hears why, and nothing is written.
  std::filesystem::remove(Application::saveFolder() + "/Screenshot.png");
  // The old picture was deleted first, so the file can only be there again if this capture writes
  // it. No extra frame is run between the tap and the change of page, so the capture is still
  // waiting when its page goes.
  Tap(At("shoot"));
  Open("qr", 6);
  EXPECT_EQ(
      TakeInfos("the screenshot was not written: the capture was destroyed before its picture was taken"), 1);
  EXPECT_FALSE(std::filesystem::exists(Application::saveFolder() + "/Screenshot.png"));
}

TEST_F(BehaviourPagesTest, QualityLevelsHideSamplesAndEffectsComeAfterTheirDelays) {
  // Opened with 2 frames instead of the usual 20, to look at the effects before their delays have
  // run out.
  Open("quality", 2);
  std::vector<Ref<EffectReference>> holders;
  for (const auto& holder : SceneObject::Find("quality")->GetComponentsInChildren<EffectReference>())
    holders.emplace_back(holder);
  ASSERT_EQ(holders.size(), 3u);
  StepSeconds(0.1f);
  // The three holders have growing delays: the first effect shows by 0.1 seconds, the second by
  // 0.6, and the third is still waiting then.
  EXPECT_TRUE(holders[0]->_instance && holders[0]->_instance->activeSelf());
  EXPECT_FALSE(holders[1]->_instance->activeSelf()) << "half a second to wait";
  StepSeconds(0.5f);
  EXPECT_TRUE(holders[1]->_instance->activeSelf());
  EXPECT_FALSE(holders[2]->_instance->activeSelf());

  Tap(At("level_Low"));
  // Find serves as the test for being shown: the samples hidden at the low level are not found,
  // and are found again at the high one.
  EXPECT_FALSE(SceneObject::Find("Medium"));
  EXPECT_FALSE(SceneObject::Find("High"));
  EXPECT_TRUE(SceneObject::Find("Low"));
  Tap(At("level_High"));
  EXPECT_TRUE(SceneObject::Find("Medium") && SceneObject::Find("High"));
}

TEST_F(BehaviourPagesTest, TheCodesOnScreenReadBackAsTheirText) {
  Open("qr");
  Tap(At("text_3"));
  Step(2);
  Keep("qr_codes");
  WriteFileAtomically(temp / "codes.png", Screenshot().EncodePng());
  // The outside zbarimg tool reads the codes, so they are checked against another reader. With
  // --raw it prints the bare text of each code, one to a line.
  ProcessResult read = Process({"zbarimg", "--quiet", "--raw", (temp / "codes.png").string()}).Wait();
  ASSERT_EQ(read.exitCode, 0) << read.err;
  std::vector<std::string> lines;
  std::istringstream out(read.out);
  for (std::string line; std::getline(out, line);)
    if (!line.empty()) lines.push_back(line);
  EXPECT_EQ(lines.size(), 3u) << read.out;
  // The three codes must carry the same text, which is outside ASCII, so its UTF-8 bytes have to
  // survive being encoded and read back.
  for (const std::string& line : lines) EXPECT_EQ(line, "狼群在黎明狩猎");
}

// What one phone shape should give. The width is 1080 for each of them, so the height alone
// decides the shape.
struct TallScreen {
  int height;
  bool notched;               // Taller than 2:1, as the start-up decides.
  std::optional<float> band;  // Left free at the top of each layer; none without "Adjust" children.
  float barHeight;            // Of the aspect-fitted bar: 100 at 16:9, 150 at 22:10.
  float stripRise;            // Of the strip that notched screens move.
};

// The phones of the three common shapes, from the start-up that marks the notch to the layers and the
// adapters of the panels page.
class TallScreenTest : public PackedGallery, public testing::WithParamInterface<TallScreen> {
 protected:
  // The size and the wiring are passed together, because the start-up derives the notch flag from
  // the size and the test reads that flag before it opens a page.
  TallScreenTest() : PackedGallery(1080, GetParam().height, [] { WireSubsystems(); }) {}
};

TEST_P(TallScreenTest, LayersAndAdaptersFitTheScreen) {
  const TallScreen& screen = GetParam();
  EXPECT_EQ(NotchAdjust::isNotch, screen.notched);
  Open("panels", 20);
  const auto root = UIAutoRoot::instance;
  ASSERT_TRUE(root);
  for (const std::string& layer : UIAutoRoot::UIR_DEFINE) {
    SCOPED_TRACE(layer);
    const UIAdjust& found = root->childrenMap.at(layer);
    ASSERT_TRUE(found.Path);
    // On a screen without a notch the layers have no "Adjust" child, so its absence is the whole
    // check for a layer there.
    if (!screen.band) {
      EXPECT_FALSE(found.Adjust);
      continue;
    }
    const auto adjust = Cast<RectTransform>(found.Adjust.get());
    ASSERT_TRUE(adjust);
    // The child's top edge is lowered by the band, which makes the offset negative.
    EXPECT_THAT(adjust->offsetMax(), IsNear(Vector2(0, -*screen.band), 0.01f));
  }
  const auto fit = SceneObject::Find("screen_fit(Clone)");
  ASSERT_TRUE(fit);
  EXPECT_NEAR(fit->transform().Find("bar")->object().rectTransform()->sizeDelta().y, screen.barHeight, 0.1f);
  // The strip stands at 30 and a notched screen moves it by -50, to -20.
  EXPECT_NEAR(fit->transform().Find("strip")->object().rectTransform()->anchoredPosition().y,
              30 + screen.stripRise, 1e-3f);
  // The pop-up goes into the band-free child of its layer on a tall screen.
  Tap(At("open"));
  StepSeconds(0.4f);
  const auto popup = SceneObject::Find("popup_panel(Clone)");
  ASSERT_TRUE(popup);
  // The parent shows which of the two was chosen: the lowered child where there is a band, else
  // the layer itself.
  EXPECT_EQ(popup->transform().parent()->object().name(), screen.band ? "Adjust" : "PopupUI");
}

// 1920 is 16:9 and has no notch; 2200 / 1080 = 2.04 is just past 2:1; 2400 / 1080 = 2.22 is past
// 22:10, where the bar has reached its largest height.
INSTANTIATE_TEST_SUITE_P(Phones, TallScreenTest,
                         testing::Values(TallScreen{1920, false, std::nullopt, 100, 0},
                                         TallScreen{2200, true, 60.0f, 130.7f, -50},
                                         TallScreen{2400, true, 83.33f, 150, -50}),
                         [](const auto& info) { return fmt::format("1080x{}", info.param.height); });

}  // namespace
}  // namespace wolf::test
