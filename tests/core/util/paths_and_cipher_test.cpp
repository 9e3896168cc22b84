/*
 * Checks how bundle names become file names, how files are ciphered and which folder a bundle is
 * taken from. Names are written as hex digits, and the platform's folder is named the same way.
 * The cipher combines data with a repeated key, in place for bytes and through base64 for text.
 * The search folders are a shared list that both C++ and scripts can replace.
 */
#include "core/util/asset_bundle_path_define.h"
#include "core/util/custom_cryptograph.h"
#include "core/util/tamrel_alg.h"
#include "engine/base/error.h"
#include "engine/host/application.h"
#include "support/engine_test.h"

namespace wolf::test {
namespace {

using testing::MatchesRegex;

using PathsTest = EngineTest;

TEST(HexNameTest, EncodesEachUtf16UnitAndDecodesPairs) {
  // A unit below 256 takes two digits, with a leading zero if needed, and a wider one takes four.
  const std::pair<std::string, std::string> cases[] = {
      {"android", "616e64726f6964"}, {"a.b", "612e62"}, {"", ""}, {"\t", "09"}, {"中", "4e2d"}};
  for (const auto& [text, hex] : cases) EXPECT_EQ(TamrelALG::EncodeHexString(text), hex) << text;
  // This character lies outside the 16-bit range, so it is two units and eight digits.
  EXPECT_EQ(TamrelALG::EncodeHexString("😀"), "d83dde00");

  EXPECT_EQ(TamrelALG::DecodeHexString("616263"), "abc");
  EXPECT_EQ(TamrelALG::DecodeHexString("4A4a"), "JJ");
  // The digits are read two at a time, so 4e and 2d come back as "N" and "-".
  EXPECT_NE(TamrelALG::DecodeHexString("4e2d"), "中");  // Wider units do not come back.
  EXPECT_THROW(TamrelALG::DecodeHexString("616"), Error);
  EXPECT_THROW(TamrelALG::DecodeHexString("6g"), Error);
}

TEST(HexNameTest, GetRandomDrawsEveryElement) {
  EXPECT_FALSE(TamrelALG::GetRandom(std::vector<int>{}));
  EXPECT_EQ(TamrelALG::GetRandom(std::vector<int>{4}), 4);
  std::set<int> drawn;
  // With even draws, missing one of three values in 200 tries is practically impossible, so a
  // failure points to an element that is left out.
  for (int i = 0; i < 200; ++i) drawn.insert(*TamrelALG::GetRandom(std::vector<int>{1, 2, 3}));
  EXPECT_EQ(drawn, (std::set<int>{1, 2, 3}));
}

TEST(CipherTest, XorIsItsOwnInverseAndRepeatsTheKey) {
  Bytes bytes{0, 1, 2, 3, 4};
  CustomCryptograph::Encrypt(bytes, "abc");
  // The fourth byte meets 'a' again, as the key starts over after three.
  EXPECT_EQ(bytes, (Bytes{'a', 'b' ^ 1, 'c' ^ 2, 'a' ^ 3, 'b' ^ 4}));
  CustomCryptograph::Decrypt(bytes, "abc");
  EXPECT_EQ(bytes, (Bytes{0, 1, 2, 3, 4}));

  // Deciphered in pieces, positions count from the first byte.
  Bytes whole = ToBytes("the whole file");
  CustomCryptograph::Encrypt(whole, "WOLVES");
  std::span<std::uint8_t> pieces(whole);
  CustomCryptograph::XorInPlace(pieces.first(5), "WOLVES", 0);
  // The second piece has to be given its offset: byte 5 belongs to the key's last letter, and
  // starting at 0 would use the first one.
  CustomCryptograph::XorInPlace(pieces.subspan(5), "WOLVES", 5);
  EXPECT_EQ(AsText(whole), "the whole file");

  EXPECT_THROW(CustomCryptograph::Encrypt(bytes, ""), Error);
  // "AAAA" is valid base64, so the error comes from the empty key and not from the text.
  EXPECT_THROW(CustomCryptograph::Decrypt("AAAA", ""), Error);
}

TEST(CipherTest, TextFormsUseBase64) {
  // Ciphered bytes need not be valid text, so they are carried as base64.
  const std::string sealed = CustomCryptograph::Encrypt("héllo", "key");
  EXPECT_EQ(CustomCryptograph::Decrypt(sealed, "key"), "héllo");
  EXPECT_EQ(CustomCryptograph::DecryptLua(CustomCryptograph::EncryptLua("x", "k"), "k"), "x");
  EXPECT_EQ(CustomCryptograph::Encrypt("", "k"), "");
  EXPECT_THROW(CustomCryptograph::Decrypt("not base64!", "key"), Error);

  Bytes bytes{1, 2, 3};
  const std::string checked = CustomCryptograph::EncryptBytes(bytes, "k");
  // The result starts with 006 and a two-digit number from 01 to 98, matched as a range because
  // the test does not fix it, followed by at least one character.
  EXPECT_THAT(checked, MatchesRegex("006(0[1-9]|[1-8][0-9]|9[0-8]).+"));
  // The caller's own bytes are ciphered as well; whoever still needs the plain ones must copy them
  // first.
  EXPECT_EQ(bytes, (Bytes{1 ^ 'k', 2 ^ 'k', 3 ^ 'k'}));
}

TEST_F(PathsTest, FoldersFollowTheApplicationAndTheSearchOrder) {
  const std::string hex = "616e64726f6964";
  EXPECT_EQ(AssetBundlePathDefine::projectExportPath(), Application::dataFolder() + "/" + hex);
  EXPECT_EQ(AssetBundlePathDefine::deCompressPath(), Application::saveFolder() + "/" + hex);
  EXPECT_EQ(AssetBundlePathDefine::downloadTmpPath(), Application::saveFolder() + "/download_tmp");
  EXPECT_EQ(AssetBundlePathDefine::editorExportPath(), "TamrelOutput/AssetBundle/" + hex);
  // The separator is added only if the first part does not end with one.
  EXPECT_EQ(JoinPath("a/", "b"), "a/b");
  EXPECT_EQ(JoinPath("a", "b"), "a/b");

  // Only the update folder is tested; the shipped folder is taken untested.
  EXPECT_EQ(AssetBundlePathDefine::Find("x.ab"), AssetBundlePathDefine::projectExportPath() + "/x.ab");
  WriteTree(AssetBundlePathDefine::deCompressPath(), {{"x.ab", "new"}});
  EXPECT_EQ(AssetBundlePathDefine::Find("x.ab"), AssetBundlePathDefine::deCompressPath() + "/x.ab");
  AssetBundlePathDefine::loadedPath().clear();
  EXPECT_FALSE(AssetBundlePathDefine::Find("x.ab"));

  // The native cache folder is asked again until it answers.
  int asked = 0;
  // An empty answer is not remembered but a real one is: the first call gives "", the second
  // "/cache", and the third no longer asks.
  AssetBundlePathDefine::nativeCachePath = [&]() -> std::optional<std::string> {
    return ++asked == 1 ? std::nullopt : std::optional<std::string>("/cache");
  };
  EXPECT_EQ(AssetBundlePathDefine::apkTempPath(), "");
  EXPECT_EQ(AssetBundlePathDefine::apkTempPath(), "/cache");
  EXPECT_EQ(AssetBundlePathDefine::apkTempPath(), "/cache");
  EXPECT_EQ(asked, 2);
}

TEST_F(PathsTest, ScriptsSeeThePathsHexNamesAndCipher) {
  // Byte objects are ciphered in place, while strings return a new text. Replacing loadedPath from
  // a script changes the list that C++ reads, as the check after the script shows.
  Lua(R"(
    assert(AssetBundlePathDefine.platform == "android")
    assert(AssetBundlePathDefine.luaOutTmpPath == "TamrelOutput/Lua/")
    assert(AssetBundlePathDefine.loadedPath[1] == AssetBundlePathDefine.deCompressPath)
    AssetBundlePathDefine.loadedPath = { "only" }
    assert(#AssetBundlePathDefine.loadedPath == 1)
    assert(TamrelALG.EncodeHexString("ui.main") == "75692e6d61696e")
    local bytes = Engine.Bytes("abc")
    CustomCryptograph.Encrypt(bytes, "k")
    CustomCryptograph.Decrypt(bytes, "k")
    assert(tostring(bytes) == "abc")
    assert(CustomCryptograph.Decrypt(CustomCryptograph.Encrypt("text", "k"), "k") == "text")
  )");
  EXPECT_EQ(AssetBundlePathDefine::loadedPath(), std::vector<std::string>{"only"});
}

}  // namespace
}  // namespace wolf::test
