/*
 * Drives the bundle manager frame by frame against small packed bundles and checks its reference
 * counts, callbacks and load slots. A test asks for bundles through Request, which adds up the
 * answers in an Outcome, then runs frames with Step or StepUntil, because a load makes progress
 * only as frames pass. Count reads the manager's table and gives -99 once an entry has left it. A
 * release lowers the count of a loaded bundle at once, while the entry goes in a later frame, so
 * the tests look both before and after a Step. Expected errors are collected with TakeErrors,
 * which also checks how many there were.
 */
#include "core/assets/asset_bundle_manager.h"
#include <filesystem>
#include "engine/base/error.h"
#include "engine/base/files.h"

#include "core/assets/bundle_content.h"
#include "core/util/asset_bundle_path_define.h"

namespace wolf::test {
namespace {

using AssetBundleManagerTest = BundleTest;

// What one request reported.
struct Outcome {
  int completed = 0;
  int failed = 0;
  // Points at the record of the latest completion without owning it; it stays null when the
  // request fails or is cancelled.
  ABCache* record = nullptr;
};

// Both callbacks keep a reference to the outcome, so it must outlive every frame in which the
// request can still be answered.
void Request(const std::string& file, Outcome& outcome) {
  AssetBundleManager::instance().LoadAB(
      file,
      [&outcome](ABCache& record) {
        ++outcome.completed;
        outcome.record = &record;
      },
      [&outcome] { ++outcome.failed; });
}

TEST_F(AssetBundleManagerTest, ARequestHoldsEveryBundleOfItsListAndCallsBackOnceAllHaveLoaded) {
  Outcome den;
  Request("den.ab", den);
  EXPECT_EQ(den.completed, 0);
  ASSERT_TRUE(StepUntil([&] { return den.completed > 0; }, 10));
  EXPECT_EQ(den.completed, 1);
  EXPECT_EQ(den.record->abName, Hex("den"));
  EXPECT_TRUE(den.record->ab);
  // The den's list holds the den itself as well as the two bundles it needs, and one request takes
  // one reference on each of the three.
  for (const char* bundle : {"den", "hide", "bone"}) EXPECT_EQ(Count(bundle), 1) << bundle;

  // Loaded with its list, it answers within the call and takes a reference on each again.
  Outcome again;
  // The folder part does not count towards the name, so this finds the entry of "den.ab" and
  // raises its counts from 1 to 2.
  Request("folder/den.ab", again);
  EXPECT_EQ(again.completed, 1);
  for (const char* bundle : {"den", "hide", "bone"}) EXPECT_EQ(Count(bundle), 2) << bundle;
  EXPECT_EQ(manager().currentLoaderNum(), 0);
}

TEST_F(AssetBundleManagerTest, OpensFifteenFilesAtATimeAndTheRestInRequestOrder) {
  std::vector<int> order;
  for (int i = 0; i < 20; ++i) {
    manager().LoadAB(
        fmt::format("d{:02}.ab", i), [&order, i](ABCache&) { order.push_back(i); }, nullptr);
  }
  // These bundles need no others, so each request takes one slot: 15 of the 20 are open and the
  // other 5 wait.
  EXPECT_EQ(manager().currentLoaderNum(), 15);
  EXPECT_EQ(manager().queuedCount(), 5u);
  ASSERT_TRUE(StepUntil([&] { return order.size() == 20; }, 20));
  for (int i = 0; i < 20; ++i) EXPECT_EQ(order[i], i);
  EXPECT_EQ(manager().currentLoaderNum(), 0);
}

TEST_F(AssetBundleManagerTest, RequestsForALoadingBundleShareItsOneLoad) {
  std::vector<int> order;
  manager().LoadAB(
      "hide.ab", [&](ABCache&) { order.push_back(1); }, nullptr);
  manager().LoadAB(
      "hide.ab", [&](ABCache&) { order.push_back(2); }, nullptr);
  // The second request joins the running load instead of taking a slot, yet it adds a reference of
  // its own, hence the count of 2 below.
  EXPECT_EQ(manager().currentLoaderNum(), 1);
  ASSERT_TRUE(StepUntil([&] { return order.size() == 2; }, 10));
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(Count("hide"), 2);
}

TEST_F(AssetBundleManagerTest, EveryReleaseWhileLoadingCancelsOneRequest) {
  for (const int requests : {1, 2}) {
    Outcome outcome;
    for (int i = 0; i < requests; ++i) Request("hide.ab", outcome);
    for (int i = 0; i < requests; ++i) manager().UnLoadAB(Hex("hide"));
    // A release during the load is only noted. With two requests and two releases the count still
    // reads 2 here; once the load ends, both are settled and the bundle goes.
    EXPECT_EQ(Count("hide"), requests) << "kept until the load ends";
    Step(3);
    EXPECT_EQ(outcome.completed + outcome.failed, 0);
    EXPECT_EQ(Count("hide"), -99) << "unloaded with no reference left";
  }
  // A release of one request leaves the other's reference and callback.
  Outcome kept;
  Outcome cancelled;
  Request("hide.ab", cancelled);
  manager().UnLoadAB(Hex("hide"));
  Request("hide.ab", kept);
  Step(3);
  // Only the sum is checked: one of the two callbacks runs, and which one is left open. Two
  // requests less one release leave the count at 1.
  EXPECT_EQ(kept.completed + cancelled.completed, 1);
  EXPECT_EQ(Count("hide"), 1);
}

TEST_F(AssetBundleManagerTest, AReleaseBeforeTheListHasLoadedEndsTheRequestQuietly) {
  manager().maxLoaderNum = 1;  // So the bundle loads before the ones that it needs.
  Outcome den;
  Request("den.ab", den);
  ASSERT_TRUE(StepUntil([&] { return IsLoaded("den"); }, 10));
  // Makes sure that the release below falls into the gap where the den is loaded but its list is
  // not; otherwise the test would check an ordinary release.
  ASSERT_FALSE(IsLoaded("bone"));
  manager().UnLoadAB(Hex("den"));
  ASSERT_TRUE(StepUntil([&] { return IsLoaded("bone") && IsLoaded("hide"); }, 10));
  Step();
  EXPECT_EQ(den.completed + den.failed, 0);
  EXPECT_EQ(Count("den"), -99);
  // The release named the den alone, so the reference that its request took on "hide" remains and
  // has to be given back separately.
  EXPECT_EQ(Count("hide"), 1);
}

TEST_F(AssetBundleManagerTest, ReleasingAMainBundleLeavesItsListLoaded) {
  Outcome den;
  Request("den.ab", den);
  ASSERT_TRUE(StepUntil([&] { return den.completed > 0; }, 10));
  const Ref<Object> atlas = den.record->ab->Load("den", TypeOf<Object>());
  ASSERT_TRUE(atlas);
  manager().UnLoadAB(Hex("den"));
  EXPECT_EQ(Count("den"), 0);
  Step();
  EXPECT_EQ(Count("den"), -99);
  EXPECT_TRUE(atlas.isDestroyed()) << "unloaded with what was loaded from it";
  EXPECT_EQ(Count("hide"), 1);
  EXPECT_EQ(Count("bone"), 1);

  // Released once too often, a bundle is reported, its count stays at 0 and it is unloaded; a later
  // request loads it again and is answered.
  manager().UnLoadAB(Hex("hide"));
  // The den's request left one reference on "hide". The first release takes it from 1 to 0, and
  // this one would make it -1, the number in the message, but the stored count stays at 0.
  manager().UnLoadAB(Hex("hide"));
  EXPECT_EQ(TakeErrors("AssetBundle UnLoad AB refcout " + Hex("hide") + " -1"), 1);
  EXPECT_EQ(Count("hide"), 0);
  Step();
  EXPECT_EQ(Count("hide"), -99);
  Outcome again;
  Request("hide.ab", again);
  ASSERT_TRUE(StepUntil([&] { return again.completed + again.failed > 0; }, 10));
  EXPECT_EQ(again.completed, 1);
  EXPECT_EQ(Count("hide"), 1);
}

TEST_F(AssetBundleManagerTest, FailuresCallTheErrorCallbackOnce) {
  // The manifest still lists the bundle, so the request passes the lookup and fails only when the
  // file is opened, some frames later.
  std::filesystem::remove(temp / "data" / AssetBundlePathDefine::platformHexName() / Hex("bone"));
  Outcome den;
  Request("den.ab", den);
  ASSERT_TRUE(StepUntil([&] { return den.failed > 0; }, 10));
  // Further frames give a second error callback the chance to show itself before the count is
  // checked.
  Step(2);
  EXPECT_EQ(den.failed, 1);
  EXPECT_EQ(den.completed, 0);
  EXPECT_EQ(TakeErrors(Hex("bone") + " can't be loaded and the complete event will not be dispatched!"), 1);
  EXPECT_EQ(Count("den"), -99) << "the request's reference went back";

  Outcome unknown;
  Request("lair.ab", unknown);
  // A name that the manifest lacks fails within the call, with no frame needed.
  EXPECT_EQ(unknown.failed, 1);
  EXPECT_EQ(TakeErrors(Hex("lair") + ":lair does not exists in the filelist,please check!"), 1);
}

TEST_F(AssetBundleManagerTest, WithoutAManifestEveryRequestFails) {
  SingtonMng::Destroy();
  Step();
  std::filesystem::remove(temp / "data" / AssetBundlePathDefine::platformHexName() /
                          AppConfig::BundleFileName());
  AppConfig::Init();
  EXPECT_EQ(TakeErrors("Can not read app config, app can not run any more!"), 1);
  Outcome den;
  Request("den.ab", den);
  EXPECT_EQ(den.failed, 1);
  EXPECT_EQ(TakeErrors("there is no update manifest"), 1);
}

// Puts a manifest of two bundle file names into the update folder and reads it; each name's dependency
// list holds indices into the two.
void UseManifest(const std::string& first, const std::string& second, const Data& firstNeeds,
                 const Data& secondNeeds) {
  // The lists run side by side: position i of "abs", "md5", "md5ForCheck", "sizes" and "info"
  // describes the same bundle, so all of them need the same length.
  BundleContent manifest{.name = "appconfig"};
  manifest.assets["appconfig"] = Data::Table(
      {{"$type", "AppConfig"},
       {"version", "1.0.0"},
       {"depends", Data::Table({{"abs", Data::List({Data(first), Data(second)})},
                                {"md5", Data::List({"", ""})},
                                {"md5ForCheck", Data::List({"", ""})},
                                {"sizes", Data::List({1, 1})},
                                {"info", Data::List({Data::Table({{"depend", firstNeeds}}),
                                                     Data::Table({{"depend", secondNeeds}})})}})}});
  WriteFileAtomically(
      std::filesystem::path(AssetBundlePathDefine::deCompressPath()) / AppConfig::BundleFileName(),
      manifest.Encode());
  // Has to follow the write, since this is what reads the new manifest.
  AppConfig::Init();
}

TEST_F(AssetBundleManagerTest, AManifestNameWithAFolderPartIsLeftOut) {
  UseManifest(Hex("den"), "../../outside.ab", Data::List({0, 1}), Data::List({1}));
  Outcome den;
  Request("den.ab", den);
  EXPECT_EQ(TakeErrors("'../../outside.ab', which is no plain file name"), 1);
  ASSERT_TRUE(StepUntil([&] { return den.completed > 0; }, 10));
  // The den's indices 0 and 1 name itself and the rejected entry; with that one dropped, only the
  // den is left.
  EXPECT_EQ(den.record->depends->size(), 1u);
}

TEST_F(AssetBundleManagerTest, ABundleListedTwiceKeepsItsFirstEntry) {
  // Were the second entry to count, den's list would hold it twice over.
  UseManifest(Hex("den"), Hex("den"), Data::List({0}), Data::List({1, 0}));
  Outcome den;
  Request("den.ab", den);
  EXPECT_EQ(TakeErrors("lists the bundle " + Hex("den") + " twice; its first entry counts"), 1);
  ASSERT_TRUE(StepUntil([&] { return den.completed > 0; }, 10));
  EXPECT_EQ(*den.record->depends, std::vector<std::string>{Hex("den")});
  EXPECT_EQ(Count("den"), 1);
}

TEST_F(AssetBundleManagerTest, ACallbackThatThrowsFreesItsLoadSlot) {
  manager().LoadAB(
      "hide.ab", [](ABCache&) { throw Error("the caller broke"); }, nullptr);
  Outcome after;
  Request("bone.ab", after);
  ASSERT_TRUE(StepUntil([&] { return after.completed > 0; }, 10));
  EXPECT_EQ(TakeErrors("the caller broke"), 1);
  // The thrown error is reported rather than passed on through the frame, and both loads have
  // given their slots back. A slot lost to each throwing callback would in time stop all loading.
  EXPECT_EQ(manager().currentLoaderNum(), 0);
}

TEST_F(AssetBundleManagerTest, UnlockSaysWhetherTheBundleOutlivedTheLock) {
  Outcome hide;
  Request("hide.ab", hide);
  ASSERT_TRUE(StepUntil([&] { return hide.completed > 0; }, 10));
  manager().LockAB("hide.ab");
  EXPECT_TRUE(manager().UnLockAB("hide.ab"));
  manager().LockAB("hide.ab");
  // Gives back the request's reference while the lock is held, so that the lock is all that keeps
  // the bundle and undoing it returns false.
  manager().UnLoadAB(Hex("hide"));
  EXPECT_FALSE(manager().UnLockAB("hide.ab"));
  // With nothing holding the bundle, a lock is refused with an Error, even though no frame has run
  // since the last release.
  EXPECT_THROW(manager().LockAB("hide.ab"), Error);
}

TEST_F(AssetBundleManagerTest, DestroyingTheManagerUnloadsEveryBundle) {
  Outcome hide;
  Request("hide.ab", hide);
  ASSERT_TRUE(StepUntil([&] { return hide.completed > 0; }, 10));
  const Ref<Bundle> bundle = hide.record->ab;
  const Ref<Object> fur = bundle->Load("fur", TypeOf<Object>());
  ASSERT_TRUE(fur);
  manager().maxLoaderNum = 1;  // So that the den is still loading when the manager goes.
  Outcome pending;
  Request("den.ab", pending);
  SingtonMng::Destroy();
  // Enough frames for the den's load to have ended; its callbacks must stay silent although the
  // outcome they refer to still exists.
  Step(4);
  EXPECT_TRUE(bundle.isDestroyed());
  EXPECT_TRUE(fur.isDestroyed());
  EXPECT_EQ(pending.completed + pending.failed, 0);
}

TEST(AssetBundleNameTest, KeepsTheExtensionAndDropsTheFolder) {
  // Each byte of the name becomes two hex digits: d, e, n are 64, 65, 6e.
  EXPECT_EQ(AssetBundleManager::GetHexABName("den.ab"), "64656e.ab");
  EXPECT_EQ(AssetBundleManager::GetHexABName("a/b/den.ab"), "64656e.ab");
  // Only the last dot starts the extension; the one before it is encoded as 2e.
  EXPECT_EQ(AssetBundleManager::GetHexABName("a.b.ab"), "612e62.ab");
  // No extension is added to a name without one, so a caller who wants a bundle's file name has to
  // pass ".ab" as well.
  EXPECT_EQ(AssetBundleManager::GetHexABName("den"), "64656e");
}

}  // namespace
}  // namespace wolf::test
