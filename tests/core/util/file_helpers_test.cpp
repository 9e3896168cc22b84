/*
 * Tests the helpers for folders, lists, components, blocking loads and logging against real files
 * in the fixture's temporary folder and small local web servers. A test typically writes a tree of
 * files, calls the helper and compares the tree or the loaded value. Failures are mostly reported
 * as false or an empty result, and the logged messages are then counted by a piece of their text.
 * Bundle loads also depend on the shared list of search folders, which a test may change.
 */
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

#include "core/util/block_loads.h"
#include "core/util/exception_handler.h"
#include "core/util/quick_acess_utils.h"
#include "engine/types/type_builder.h"
#include "support/engine_test.h"
#include "support/http_servers.h"

namespace wolf::test {
namespace {

namespace fs = std::filesystem;

using FileHelpersTest = EngineTest;

// Has no fields or behaviour; it only gives the component helpers a type to copy, find and add.
struct Marker : Component {
  static void Describe(TypeBuilder<Marker, Component>&) {}
};
// Built during static initialisation, so that the type is registered before a test adds it to an
// object.
const RegisterTypes<Marker> kTypes;

TEST_F(FileHelpersTest, CheckDirectoryMakesOrEmptiesAFolderKeepingItsFolders) {
  EXPECT_TRUE(QuickAcessUtils::CheckDirectory(temp / "new/deep", true));
  EXPECT_TRUE(fs::is_directory(temp / "new/deep"));

  WriteTree(temp / "full", {{"a.txt", "1"}, {"sub/b.bin", "2"}, {"sub/inner/c", "3"}});
  // With false the call only makes sure that the folder exists; the files in it stay.
  EXPECT_TRUE(QuickAcessUtils::CheckDirectory(temp / "full", false));
  EXPECT_EQ(ReadTree(temp / "full").size(), 3u);
  // With true files go at every depth. ReadTree lists files only, so an empty result does not mean
  // that the folders are gone.
  EXPECT_TRUE(QuickAcessUtils::CheckDirectory(temp / "full", true));
  EXPECT_TRUE(ReadTree(temp / "full").empty());
  EXPECT_TRUE(fs::is_directory(temp / "full/sub/inner"));

  WriteTree(temp.path(), {{"plain", "a file"}});
  // A file in the folder's place is an error, and it is not replaced by a folder.
  EXPECT_FALSE(QuickAcessUtils::CheckDirectory(temp / "plain", false));
  EXPECT_EQ(TakeErrors("plain"), 1);
}

// Keeps a file from being deleted while it lives: by an immutable flag for root, who may delete
// anything else, or by a read-only folder for anyone else.
class Undeletable {
 public:
  // Deleting a file needs write access to its folder, not to the file, so the folder loses it
  // while reading and entering stay possible. Root is not held back by these permissions and needs
  // the flag instead. The file must already exist.
  explicit Undeletable(const fs::path& file) : file_(file) {
    if (geteuid() != 0) {
      fs::permissions(file.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
      works_ = true;
    } else {
      works_ = SetImmutable(true);
    }
  }
  // Must undo the protection before the temporary folder is removed, or the file would stay
  // behind. The flag is lifted only if it was set here.
  ~Undeletable() {
    if (geteuid() != 0) {
      fs::permissions(file_.parent_path(), fs::perms::owner_all);
    } else if (works_) {
      SetImmutable(false);
    }
  }
  // False when root could not set the flag, for example on a file system without it; a test should
  // then skip, as nothing is protected.
  bool works() const { return works_; }

 private:
  bool SetImmutable(bool on) const {
    const int fd = ::open(file_.c_str(), O_RDONLY);
    if (fd < 0) return false;
    // The present flags are read first and one bit is changed, so that the file keeps its others.
    // If the reading fails, nothing is written back.
    int flags = 0;
    bool set = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    set = set && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return set;
  }

  fs::path file_;
  bool works_ = false;
};

TEST_F(FileHelpersTest, CheckDirectoryReportsAFileThatCannotGo) {
  WriteTree(temp / "locked", {{"sub/kept", "1"}, {"gone", "2"}});
  // Has to live until the last check; its end makes the file deletable again.
  const Undeletable kept(temp / "locked/sub/kept");
  if (!kept.works()) GTEST_SKIP() << "this file system cannot keep a file from root";
  EXPECT_FALSE(QuickAcessUtils::CheckDirectory(temp / "locked", true));
  EXPECT_EQ(TakeErrors("kept"), 1);
  // One file that cannot be deleted makes the result false, but its neighbour outside that folder
  // is still removed.
  EXPECT_FALSE(fs::exists(temp / "locked/gone"));
}

TEST_F(FileHelpersTest, CopyDirectoryReplacesFilesAndSkipsMetaFiles) {
  // A missing source gives false, and no message about a copy is logged.
  EXPECT_FALSE(QuickAcessUtils::CopyDirectory(temp / "missing", temp / "to", true));
  EXPECT_EQ(TakeInfos("copy direcotry"), 0);

  WriteTree(temp / "from", {{"a.txt", "new"}, {"a.meta", "m"}, {"sub/b.meta", "m"}, {"sub/c", "c"}});
  WriteTree(temp / "to", {{"a.txt", "old"}});
  EXPECT_TRUE(QuickAcessUtils::CopyDirectory(temp / "from", temp / "to", true));
  // With true the meta files are left out at every level, and the file that was already there is
  // overwritten.
  EXPECT_EQ(ReadTree(temp / "to"), (FileTree{{"a.txt", "new"}, {"sub/c", "c"}}));
  // The match stops before the measured time, which differs from run to run.
  EXPECT_EQ(
      TakeInfos("copy direcotry " + (temp / "from").string() + " to " + (temp / "to").string() + " ,time"),
      1);
  // Only the top level keeps its meta files when asked.
  EXPECT_TRUE(QuickAcessUtils::CopyDirectory(temp / "from", temp / "all", false));
  // The three are a.txt, a.meta and sub/c: the last argument is not passed down, so sub/b.meta is
  // still left out.
  EXPECT_EQ(ReadTree(temp / "all").size(), 3u);
  TakeInfos("copy direcotry");
}

// Compares an element with a plain string, so a list can be searched by key without building an
// element to look for.
struct Tagged : ICouldEqual<std::string> {
  explicit Tagged(std::string tag) : tag(std::move(tag)) {}
  bool MEqual(const std::string& other) const override { return tag == other; }
  std::string tag;
};

TEST(ListHelpersTest, ComposeAndSearchLists) {
  const std::vector<Tagged> tagged{Tagged("a"), Tagged("b"), Tagged("b")};
  // The first of two equal elements is found; no match gives -1.
  EXPECT_EQ(QuickAcessUtils::IndexOf(tagged, std::string("b")), 1);
  EXPECT_EQ(QuickAcessUtils::IndexOf(tagged, std::string("z")), -1);

  std::vector<int> list{1, 2};
  QuickAcessUtils::UnRepeatListAdd(list, 2);
  QuickAcessUtils::UnRepeatListAdd(list, 3);
  const std::vector<int> more{3, 4, 1, 5};
  // Elements already in the list are dropped and new ones go to the end in their order: of 3, 4,
  // 1, 5 only 4 and 5 are added. A null list adds nothing.
  QuickAcessUtils::CombineList(list, &more);
  QuickAcessUtils::CombineList<int>(list, nullptr);
  EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 5}));

  std::vector<int> seen;
  QuickAcessUtils::ForEachAction<int>(list, [&](int index, const int& value) {
    seen.push_back(index);
    // Returning true ends the walk, so the index of the value 2 is the last one seen.
    return value == 2;
  });
  EXPECT_EQ(seen, (std::vector<int>{0, 1}));
  QuickAcessUtils::ForEachAction<int>(list, nullptr);
}

TEST_F(FileHelpersTest, ComponentHelpersCopyAndFind) {
  const auto root = SceneObject::Create("Root");
  const auto original = SceneObject::Create("Item")->AddComponent<Marker>();
  original->transform().SetLocalPosition(Vector3(1, 2, 3));
  root->transform().SetLocalPosition(Vector3(10, 0, 0));
  const auto copy = QuickAcessUtils::InstantiateMono(*original, &root->transform());
  EXPECT_NE(copy, original);
  EXPECT_EQ(copy->object().name(), "Item(Clone)");
  EXPECT_EQ(copy->transform().parent(), &root->transform());
  // The local position is kept under the new parent, so the copy stands at (11, 2, 3) in the
  // world, not where the original is.
  EXPECT_EQ(copy->transform().localPosition(), Vector3(1, 2, 3));

  const auto added = QuickAcessUtils::CheckComponent<Marker>(*root);
  EXPECT_EQ(QuickAcessUtils::CheckComponent<Marker>(*root), added);
  // The two are the Transform and one Marker: the second call returned the component instead of
  // adding another.
  EXPECT_EQ(root->components().size(), 2u);
}

TEST_F(FileHelpersTest, BlockingLoadsReadLocalFiles) {
  // The length is given for raw.bin because a plain literal would end at its leading zero byte.
  // The three bytes before "hi" are a UTF-8 byte order mark, which text loads remove.
  WriteTree(temp.path(), {{"bom.txt", "\xEF\xBB\xBFhi"}, {"raw.bin", std::string("\0\1", 2)}});
  EXPECT_EQ(BlockLoads::BlockLoadText(temp / "bom.txt"), "hi");
  EXPECT_EQ(BlockLoads::BlockLoadBytes(temp / "raw.bin"), (Bytes{0, 1}));
  EXPECT_FALSE(BlockLoads::BlockLoadText(temp / "none"));
  EXPECT_FALSE(BlockLoads::BlockLoadBytes(temp / "none"));
  EXPECT_FALSE(BlockLoads::BlockLoadTexture(temp / "none"));

  Bitmap image(3, 2, Color32{255, 0, 0, 255});
  const Bytes png = image.EncodePng();
  WriteTree(temp.path(), {{"red.png", std::string(AsText(png))}});
  const auto texture = BlockLoads::BlockLoadTexture(temp / "red.png");
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width(), 3);
  // Indices start at 0, so this is the far corner of the 3 by 2 image.
  EXPECT_EQ(texture->bitmap().Get(2, 1), (Color32{255, 0, 0, 255}));
}

TEST_F(FileHelpersTest, BlockingLoadsOverTheWeb) {
  const Bytes png = Bitmap(2, 2, Color32{0, 255, 0, 255}).EncodePng();
  const RogueServer image(png, RogueServer::Fault::kNone);
  EXPECT_EQ(BlockLoads::BlockLoadBytes(image.url()), png);
  EXPECT_EQ(BlockLoads::BlockLoadTexture(image.url())->width(), 2);
  const RogueServer text(ToBytes("\xEF\xBB\xBFhello"), RogueServer::Fault::kNone);
  EXPECT_EQ(BlockLoads::BlockLoadText(text.url()), "hello");

  const RogueServer failing(ToBytes("oops"), RogueServer::Fault::kAnswers500);
  // An answer with an error status counts as a failure, and its body is not returned.
  EXPECT_FALSE(BlockLoads::BlockLoadBytes(failing.url()));
  EXPECT_EQ(TakeErrors("500"), 1);
  EXPECT_FALSE(BlockLoads::BlockLoadTexture(failing.url()));  // Without a message.
}

TEST_F(FileHelpersTest, BlockingLoadsOfAFailedRequest) {
  // Nothing listens on port 1.
  EXPECT_FALSE(BlockLoads::BlockLoadText("http://127.0.0.1:1/a.txt"));
  // When no connection is made there is no status to report, so the message is found by its
  // address.
  EXPECT_EQ(TakeErrors("127.0.0.1"), 1);
  EXPECT_FALSE(BlockLoads::BlockLoadTexture("http://127.0.0.1:1/a.png"));
}

TEST_F(FileHelpersTest, BlockingLoadsFindBundlesInTheSearchOrder) {
  UseContent({});  // A data folder of the test's own, as the shipped folder is written to.
  // Makes a bundle with a single text asset; the text tells which folder the load was served from.
  const auto bundleOf = [](std::string text) {
    BundleContent content{.name = "appconfig"};
    content.assets["appconfig"] = Data::Table({{"$type", "TextAsset"}, {"bytes", std::move(text)}});
    return std::string(AsText(content.Encode()));
  };
  // A bundle's file name is the hex form of its name, here 617070636f6e666967.ab.
  const std::string file = TamrelALG::EncodeHexString("appconfig") + ".ab";
  EXPECT_FALSE(BlockLoads::BlockLoadAsset<TextAsset>("appconfig"));

  // Shipped only: the update folder's test fails and the shipped copy is opened untested.
  WriteTree(AssetBundlePathDefine::projectExportPath(), {{file, bundleOf("shipped")}});
  EXPECT_EQ(BlockLoads::BlockLoadAsset<TextAsset>("appconfig")->text(), "shipped");
  // A damaged update passes to the next folder.
  WriteTree(AssetBundlePathDefine::deCompressPath(), {{file, "damaged"}});
  EXPECT_EQ(BlockLoads::BlockLoadAsset<TextAsset>("appconfig")->text(), "shipped");
  WriteTree(AssetBundlePathDefine::deCompressPath(), {{file, bundleOf("updated")}});
  EXPECT_EQ(BlockLoads::BlockLoadAsset<TextAsset>("appconfig")->text(), "updated");
  // The asset exists but has another type, which gives an empty result rather than an error.
  EXPECT_FALSE(BlockLoads::BlockLoadAsset<Texture>("appconfig"));

  const std::string downloaded = AssetBundlePathDefine::deCompressPath() + "/" + file;
  // Opens exactly the given file, without going through the search folders.
  EXPECT_EQ(BlockLoads::BlockLoadAssetWithPath<TextAsset>(downloaded, "appconfig")->text(), "updated");
  EXPECT_FALSE(BlockLoads::BlockLoadAssetWithPath<TextAsset>(temp / "none.ab", "appconfig"));
  // Without search folders nothing is found, though both files are still on disk.
  AssetBundlePathDefine::loadedPath().clear();
  EXPECT_FALSE(BlockLoads::BlockLoadAsset<TextAsset>("appconfig"));
}

TEST(ExceptionHandlerTest, WritesToItsLog) {
  ExceptionHandler::HandleNormalException("one");
  ExceptionHandler::HandleWorseException("two");
  ExceptionHandler::HandleImpossible("three");
  ExceptionHandler::HandleWarn("four");
  // Counts every error in the log, so the fourth message must not be one: warnings from this
  // handler are logged as information.
  EXPECT_EQ(TakeLog(LogLevel::kError).size(), 3u);
  EXPECT_EQ(TakeInfos("four"), 1);
}

}  // namespace
}  // namespace wolf::test
