/*
 * Checks how Loader turns names into assets, sprites, scenes and groups, and how its holders share
 * and give back bundle references. Load records the callbacks in a Holder; the tests then step
 * frames and compare the bundle's count, since a name has one entry with one bundle reference
 * however many holders it serves. Web images come from a small server on a thread of its own, so
 * those tests wait in real time with WaitFor instead of counting frames. The last tests go through
 * the script interface, at the end with a bundle of the game itself.
 */
#include "core/assets/loader.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "core/assets/bundle_content.h"
#include "core/startup/app_config.h"
#include "core/startup/atlas_relative.h"
#include "engine/base/error.h"
#include "engine/types/convert.h"

namespace wolf::test {
namespace {

using LoaderTest = BundleTest;

// What the holders of one request saw.
struct Holder {
  // Holds one pointer for each success callback, in the order of the calls, so its size also tells
  // how often the holder was answered. The pointers own nothing.
  std::vector<Object*> assets;
  int failed = 0;
};

// Without a type, the name is also that of the bundle. With Sprite, a name such as "paw" leads to
// the bundle of its atlas, "icons", and a web address is fetched. The holder is kept by reference
// and must outlive the request.
void Load(const std::string& name, Holder& holder, const TypeInfo* type = nullptr) {
  Loader::LoadAsset(
      name, [&holder](Object* asset) { holder.assets.push_back(asset); }, [&holder] { ++holder.failed; },
      type);
}

TEST_F(LoaderTest, OneEntryServesEveryHolderOfAName) {
  std::vector<std::pair<int, Object*>> calls;
  for (int holder = 1; holder <= 2; ++holder) {
    Loader::LoadAsset(
        "den", [&calls, holder](Object* asset) { calls.emplace_back(holder, asset); }, nullptr);
  }
  // Two holders but one reference: they share the entry, whereas each direct request to the bundle
  // manager would take a reference of its own.
  EXPECT_EQ(Count("den"), 1);
  ASSERT_TRUE(StepUntil([&] { return calls.size() == 2; }, 10));
  EXPECT_EQ(calls[0].first, 1);
  EXPECT_EQ(calls[0].second, calls[1].second);
  EXPECT_TRUE(Cast<Atlas>(calls[0].second));

  Holder late;
  Load("den", late);
  EXPECT_EQ(late.assets.size(), 1u) << "a finished name answers within the call";
  EXPECT_EQ(Count("den"), 1);

  // The entry has three holders by now, the late one included, so two releases must leave its
  // bundle reference alone and only the third gives it back.
  for (int release = 0; release < 2; ++release) Loader::UnLoadAssetWithName("den");
  Step();
  EXPECT_EQ(Count("den"), 1);
  Loader::UnLoadAssetWithName("den");
  Step();
  EXPECT_EQ(Count("den"), -99);
}

TEST_F(LoaderTest, ASpriteLoadsFromItsAtlasAndReleasesOnlyItsOwnReference) {
  Holder paw;
  Holder claw;
  Load("paw", paw, &TypeOf<Sprite>());
  Load("claw", claw, &TypeOf<Sprite>());
  ASSERT_TRUE(StepUntil([&] { return paw.assets.size() + claw.assets.size() == 2; }, 10));
  EXPECT_EQ(paw.assets[0]->name(), "paw");
  // The two sprites are separate names with an entry each, so their common bundle is counted once
  // for each of them.
  EXPECT_EQ(Count("icons"), 2);
  Loader::UnLoadAssetWithName("paw");
  Step();
  EXPECT_EQ(Count("icons"), 1);
  EXPECT_TRUE(claw.assets[0]->isAlive());
}

TEST_F(LoaderTest, ReleasingASpriteWhileItsAtlasLoadsKeepsTheOtherSpritesCallback) {
  Holder claw;
  Holder paw;
  Load("claw", claw, &TypeOf<Sprite>());
  Load("paw", paw, &TypeOf<Sprite>());
  // Both sprites wait for the same load of "icons". The release has to be charged to paw's
  // request; were the other callback dropped instead, claw would never be answered.
  Loader::UnLoadAssetWithName("paw");
  ASSERT_TRUE(StepUntil([&] { return !claw.assets.empty(); }, 10));
  Step(2);
  EXPECT_TRUE(paw.assets.empty());
  EXPECT_EQ(paw.failed, 0);
  EXPECT_EQ(Count("icons"), 1);

  // Alone, a release while loading leaves nothing behind.
  Holder wolf;
  Load("wolf", wolf);
  Loader::UnLoadAssetWithName("wolf");
  Step(3);
  EXPECT_TRUE(wolf.assets.empty());
  EXPECT_EQ(Count("wolf"), -99);
}

TEST_F(LoaderTest, AReleaseWhileTheAssetLoadsCallsBackOnlyWhenOthersKeepTheBundle) {
  // Alone, the release takes the bundle's last reference, so the bundle goes and no asset arrives.
  // With another holder the bundle survives, the asset finishes loading and the callback still
  // runs, although its holder has let go; the remaining count of 1 belongs to the other holder.
  for (const bool othersHold : {false, true}) {
    if (othersHold) Loader::LoadAssetBundle("wolf.ab", nullptr, nullptr);
    Holder wolf;
    Load("wolf", wolf);
    ASSERT_TRUE(StepUntil([] { return IsLoaded("wolf"); }, 10));
    ASSERT_TRUE(wolf.assets.empty()) << "the asset arrives a frame after its bundle";
    Loader::UnLoadAssetWithName("wolf");
    Step(3);
    EXPECT_EQ(wolf.assets.size(), othersHold ? 1u : 0u);
    EXPECT_EQ(Count("wolf"), othersHold ? 1 : -99);
  }
}

TEST_F(LoaderTest, ATemplateArrivesSwitchedOff) {
  Holder wolf;
  Load("wolf", wolf);
  ASSERT_TRUE(StepUntil([&] { return !wolf.assets.empty(); }, 10));
  const auto* pack = Cast<SceneObject>(wolf.assets[0]);
  ASSERT_TRUE(pack);
  EXPECT_FALSE(pack->activeSelf());
  // A copy takes over the switched-off state, so the code that makes one has to switch it on
  // before it can show.
  const auto copy = Instantiate(Ref<SceneObject>(const_cast<SceneObject*>(pack)));
  EXPECT_FALSE(copy->activeInHierarchy());
}

TEST_F(LoaderTest, AFailedEntryLeavesTheTableFirstAndItsHoldersReleaseItsBundleOnce) {
  // The den holds an atlas, not a sprite.
  Holder first;
  Holder second;
  bool goneBeforeCallback = false;
  Loader::LoadAsset(
      "den", nullptr,
      [&] {
        // The entry has to be gone before the callbacks run. If it were removed afterwards, the
        // request made on the next line would either join the failed entry or be removed along
        // with it.
        goneBeforeCallback = Loader::instance().Find("den") == nullptr;
        Load("den", second);  // A newer entry, which the failure must not remove.
      },
      &TypeOf<Sprite>());
  // Joins the entry made by the sprite request above and fails with it, although this call names
  // no type.
  Load("den", first);
  ASSERT_TRUE(StepUntil([&] { return first.failed > 0; }, 10));
  EXPECT_TRUE(goneBeforeCallback);
  EXPECT_NE(Loader::instance().Find("den"), nullptr);
  ASSERT_TRUE(StepUntil([&] { return !second.assets.empty(); }, 10));
  EXPECT_EQ(Count("den"), 2) << "the failed entry's and the new one's";

  Loader::UnLoadAssetWithName("den");  // The new entry's holder.
  Loader::UnLoadAssetWithName("den");  // A holder of the failed one.
  // Three holders release, but only two references exist: the count goes from 2 to 1 to 0, and
  // this call must take nothing.
  Loader::UnLoadAssetWithName("den");  // The other: nothing more is owed.
  Step();
  EXPECT_EQ(Count("den"), -99);
}

// Answers one GET on a port of its own with `body`.
class OneAnswerServer {
 public:
  explicit OneAnswerServer(std::string body) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 lets the system pick a free port, which getsockname reads back below, so tests
    // running side by side do not collide.
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Listening starts before the thread does, so a client can connect as soon as the constructor
    // returns, even if accept has not been reached yet.
    listen(listener_, 1);
    thread_ = std::jthread([this, body = std::move(body)] {
      const int client = accept(listener_, nullptr, nullptr);
      std::string request;
      char buffer[1024];
      // A request may arrive in several pieces, so it is gathered until the blank line that ends
      // its headers; a closed connection or an error ends the loop too.
      while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t read = recv(client, buffer, sizeof(buffer), 0);
        if (read <= 0) break;
        request.append(buffer, read);
      }
      const std::string answer = fmt::format(
          "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: {}\r\nConnection: close\r\n\r\n{}",
          body.size(), body);
      send(client, answer.data(), answer.size(), 0);
      close(client);
      // Set only after the answer has been sent and the connection closed, so a test that sees
      // true knows the client's result is on its way.
      answered_ = true;
    });
  }
  ~OneAnswerServer() { close(listener_); }
  bool answered() const { return answered_; }
  std::string Address(std::string_view path) const {
    return fmt::format("http://127.0.0.1:{}/{}", port_, path);
  }

 private:
  int listener_ = -1;
  int port_ = 0;
  // Written by the server's thread and read by the test's, hence atomic.
  std::atomic<bool> answered_ = false;
  // Declared last so that it is destroyed first: its destructor joins the thread, which may still
  // write to the members above until then.
  std::jthread thread_;
};

// A PNG of that size, served once; the holder asks for it as a sprite.
std::string RequestWebImage(const OneAnswerServer& server, Holder& holder) {
  const std::string address = server.Address("moon.png");
  Load(address, holder, &TypeOf<Sprite>());
  return address;
}

std::string Png(int width, int height) {
  return std::string(AsText(Bitmap(width, height, Color32(40, 90, 160, 255)).EncodePng()));
}

TEST_F(LoaderTest, AWebImageBecomesASpritePivotedOnItsWholeCentre) {
  const OneAnswerServer server(Png(101, 51));
  Holder moon;
  const std::string address = RequestWebImage(server, moon);
  ASSERT_TRUE(WaitFor([&] { return !moon.assets.empty(); }));
  const auto* sprite = Cast<Sprite>(moon.assets[0]);
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->texture->width(), 101);
  // Half of 101 by 51 is 50.5 by 25.5; the pivot drops the fractions, while the rect keeps the
  // full size.
  EXPECT_EQ(sprite->pivot, Vector2(50, 25));
  EXPECT_EQ(sprite->rect, Rect(0, 0, 101, 51));
  EXPECT_FALSE(SingtonMng::Contains<AssetBundleManager>()) << "no bundle is touched";
  Loader::UnLoadAssetWithName(address);
  EXPECT_EQ(Loader::instance().Find(address), nullptr);
}

TEST_F(LoaderTest, AWebImageReleasedBeforeItArrivesCallsNothingBack) {
  const OneAnswerServer server(Png(4, 4));
  Holder released;
  Loader::UnLoadAssetWithName(RequestWebImage(server, released));
  // Waits until the image has really been sent. Without this, the check below could pass merely
  // because nothing had arrived yet; it then allows another half second, 5 times 10 waits of 10
  // milliseconds, for a wrong callback.
  ASSERT_TRUE(WaitFor([&] { return server.answered(); }));
  EXPECT_FALSE(WaitFor([&] { return !released.assets.empty(); }, 5));
  EXPECT_EQ(released.failed, 0);
}

TEST_F(LoaderTest, WebNamesAreFetchedOnlyAsSprites) {
  const std::string address = "http://127.0.0.1:9/wolf.png";  // Nothing listens on the discard port.
  Holder sprite;
  Load(address, sprite, &TypeOf<Sprite>());
  ASSERT_TRUE(WaitFor([&] { return sprite.failed > 0; }));
  EXPECT_EQ(TakeErrors(address), 1);
  EXPECT_EQ(Loader::instance().Find(address), nullptr);
  Loader::UnLoadAssetWithName(address);  // Web images hold no bundle.

  Holder other;
  // The same address without the sprite type is treated as a bundle name, which the manifest does
  // not list, so it fails within the call and nothing is fetched.
  Load(address, other);
  EXPECT_EQ(other.failed, 1);
  EXPECT_EQ(TakeErrors("does not exists in the filelist"), 1);
}

TEST_F(LoaderTest, AGroupOfBundlesAnswersOnceAllHaveReported) {
  int completed = 0;
  int failed = 0;
  Loader::LoadAssetBundleGroup(
      {"hide.ab", "lair.ab", "bone.ab"}, [&](const std::vector<Ref<ABCache>>&) { ++completed; },
      [&] {
        ++failed;
        EXPECT_TRUE(IsLoaded("bone")) << "after the third has reported";
      });
  // The unknown bundle is reported during the call itself, but the group holds back its own
  // failure until the other two have loaded.
  EXPECT_EQ(TakeErrors("does not exists in the filelist"), 1);
  Step(3);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(completed, 0);
  // A failed group does not give back what it did load: both bundles keep their reference, and the
  // caller has to release them one by one.
  EXPECT_EQ(Count("hide"), 1);
  EXPECT_EQ(Count("bone"), 1);

  // An empty group is answered at once, with nothing; so is an empty group of assets.
  std::optional<std::size_t> records, assets;
  Loader::LoadAssetBundleGroup(
      {}, [&](const std::vector<Ref<ABCache>>& got) { records = got.size(); }, [&] { ++failed; });
  Loader::LoadAssetGroup(
      {}, [&](const std::vector<Ref<Object>>& got) { assets = got.size(); }, [&] { ++failed; });
  Step(2);
  // The optional stays empty if the callback never runs, so a value of 0 shows that it was called,
  // and with an empty list.
  EXPECT_EQ(records, 0u);
  EXPECT_EQ(assets, 0u);
  EXPECT_EQ(failed, 1);
}

TEST_F(LoaderTest, AnAssetGroupLoadsEachFromItsOwnBundleInOrder) {
  std::vector<Ref<Object>> assets;
  Loader::LoadAssetGroup(
      {"wolf", "den"}, [&](std::vector<Ref<Object>> loaded) { assets = std::move(loaded); }, nullptr);
  ASSERT_TRUE(StepUntil([&] { return !assets.empty(); }, 10));
  ASSERT_EQ(assets.size(), 2u);
  EXPECT_EQ(assets[0]->name(), "wolf");
  EXPECT_EQ(assets[1]->name(), "den");
  // A group leaves no entry in the loader's table, which is why the release below has to fall back
  // on the bundle of that name.
  EXPECT_EQ(Loader::instance().Find("wolf"), nullptr);
  // Group assets are released by name: the bundle named after each.
  Loader::UnLoadAssetWithName("wolf");
  Step();
  EXPECT_EQ(Count("wolf"), -99);
}

TEST_F(LoaderTest, LoadsTheSceneOfABundle) {
  int cached = 0;
  Loader::CacheScene("meadow", [&] { ++cached; });
  ASSERT_TRUE(StepUntil([&] { return cached == 1; }, 10));
  EXPECT_FALSE(SceneObject::Find("Grass")) << "cached, not loaded";
  // Gives back the reference taken by caching, so that the count of 2 checked further down comes
  // from the two LoadScene calls alone.
  Loader::UnLoadAssetBundle("meadow.ab");

  int loaded = 0;
  Loader::LoadScene("meadow", [&] { ++loaded; });
  ASSERT_TRUE(StepUntil([&] { return loaded == 1; }, 10));
  EXPECT_TRUE(SceneObject::Find("Grass"));
  Loader::LoadScene("meadow", [&] { ++loaded; });
  ASSERT_TRUE(StepUntil([&] { return loaded == 2; }, 10));
  EXPECT_EQ(Count("meadow"), 2);
  // One call takes the scene's objects away, although two loads were counted.
  Loader::UnLoadScene("meadow");
  Step();
  EXPECT_FALSE(SceneObject::Find("Grass"));

  Loader::LoadScene("den", [&] { ++loaded; });
  Step(3);
  EXPECT_EQ(TakeErrors("the bundle den.ab holds no scene"), 1);
  // The callback is not run for a bundle without a scene; the reported error is what tells of it.
  EXPECT_EQ(loaded, 2);
}

TEST_F(LoaderTest, ReleasesAfterTheRegistryHasGoneDoNothing) {
  SingtonMng::Destroy();
  Step();
  Loader::UnLoadAssetWithName("den");
  Loader::UnLoadAssetBundle("den.ab");
  // The releases must not bring the loader or the manager back to life after shutdown, when
  // nothing would be left to destroy them again.
  EXPECT_FALSE(SingtonMng::Contains<Loader>());
  EXPECT_FALSE(SingtonMng::Contains<AssetBundleManager>());
}

TEST_F(LoaderTest, ScriptsLoadAssetsAndWaitForEvents) {
  Lua(R"(
    loaded, failed = nil, 0
    Loader.LoadAsset("den", function(asset) loaded = asset end, function() failed = failed + 1 end)
    Loader.LoadAsset("paw", function(asset) paw = asset end, nil, Engine.Sprite)
    Loader.LoadAssetBundle("hide.ab", function(record) hide = record end, nil)
    signal = WaitForEvent(1)
    Engine.StartRoutine(function()
      Engine.Wait(signal)
      woke = signal.arg
    end)
  )");
  ASSERT_TRUE(StepUntil(
      [&] { return Lua("return loaded ~= nil and paw ~= nil and hide ~= nil").As<bool>().value(); }, 10));
  // Both events are raised before the waiting routine gets a frame to run in. It wakes once and
  // reads signal.arg only then, so it sees "last" and not "first".
  Lua(R"(
    assert(loaded.name == "den" and paw.name == "paw" and failed == 0)
    assert(signal.keepWaiting and woke == nil)
    signal:TrigEvent("first")
    signal:TrigEvent("last")
  )");
  Step(2);
  Lua(R"(assert(woke == "last" and not signal.keepWaiting, tostring(woke)))");
}

// The game's own panel, released twice in one frame by a script: the second release is reported, and
// every later request is answered again, from a bundle loaded afresh.
using ShippedLoaderTest = EngineTest;

TEST_F(ShippedLoaderTest, AnAssetReleasedTooOftenIsStillAnsweredLater) {
  AtlasRelative::Init();
  AppConfig::Init();
  Lua(R"(
    answers, failures = 0, 0
    function answered(panel) assert(panel.name == "den_panel"); answers = answers + 1 end
    function failed() failures = failures + 1 end
    Loader.LoadAsset("den_panel", answered, failed)
  )");
  // Waits for the sum, so that a failure ends the wait as well and shows up in the checks instead
  // of using up the frames.
  ASSERT_TRUE(StepUntil([&] { return Lua("return answers + failures").As<int>() == 1; }, 30));
  // Both releases run in one script with no frame between them, so the second finds the bundle
  // still in the table with a count of 0 and is reported.
  Lua(R"(
    Loader.UnLoadAssetWithName("den_panel")
    Loader.UnLoadAssetWithName("den_panel")
  )");
  EXPECT_EQ(TakeErrors("AssetBundle UnLoad AB refcout "), 1);
  Step();
  // One answer came before the loop, so the rounds expect totals of 2 and 3. The release and the
  // frame at the end of each round unload the bundle, which makes the next request load it anew.
  for (int round = 1; round <= 2; ++round) {
    Lua("Loader.LoadAsset('den_panel', answered, failed)");
    ASSERT_TRUE(StepUntil([&] { return Lua("return answers + failures").As<int>() == 1 + round; }, 30))
        << "round " << round;
    EXPECT_EQ(Lua("return answers").As<int>(), 1 + round);
    Lua("Loader.UnLoadAssetWithName('den_panel')");
    Step();
  }
  // The same for the bundle itself.
  const std::string load =
      "Loader.LoadAssetBundle('den_panel.ab', function() answers = answers + 1 end, failed)";
  Lua(load);
  // Three answers are in by now, one from the start and two from the rounds; this request makes it
  // 4, and the one after the double release 5.
  ASSERT_TRUE(StepUntil([&] { return Lua("return answers + failures").As<int>() == 4; }, 30));
  Lua("Loader.UnLoadAssetBundle('den_panel.ab'); Loader.UnLoadAssetBundle('den_panel.ab')");
  EXPECT_EQ(TakeErrors("AssetBundle UnLoad AB refcout "), 1);
  Step();
  Lua(load);
  ASSERT_TRUE(StepUntil([&] { return Lua("return answers + failures").As<int>() == 5; }, 30));
  EXPECT_EQ(Lua("return failures").As<int>(), 0);
}

}  // namespace
}  // namespace wolf::test
