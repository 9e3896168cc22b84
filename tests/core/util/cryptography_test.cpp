/*
 * Checks the digest, cipher, hash and Base64 helpers, in part against published values, then their
 * Lua bindings and the table store. The helpers run as plain tests; the store and the scripts need
 * the engine fixture. A stored table goes from a cached Data through JSON and a cipher into its
 * file, and the tests look at both the cache and the file.
 */
#include "core/util/cryptograph_helper.h"
#include "core/util/custom_cryptograph.h"
#include "core/util/orvik_sql.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/codec/codec.h"
#include "engine/host/application.h"
#include "support/engine_test.h"

namespace wolf::test {
namespace {

Bytes FromHex(std::string_view hex) {
  Bytes bytes;
  // Two digits make a byte, high digit first: "2b" gives 2 * 16 + 11 = 43. Adding to the index,
  // not subtracting from the unsigned size, avoids wrapping round on short input; a single digit
  // left over is dropped.
  for (std::size_t at = 0; at + 1 < hex.size(); at += 2)
    bytes.push_back(static_cast<std::uint8_t>(codec::HexDigit(hex[at]) * 16 + codec::HexDigit(hex[at + 1])));
  return bytes;
}

TEST(CryptographyTest, Md5MatchesTheRfc1321Suite) {
  // The last two texts need a second block of 64 bytes: 62 bytes with the marker byte and the
  // 8-byte length make 71, and 80 exceed it by themselves.
  const std::pair<std::string, const char*> suite[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& [text, digest] : suite) {
    EXPECT_EQ(CryptographHelper::Md5String(text), digest) << text;
    EXPECT_EQ(CryptographHelper::Md5Bytes(ToBytes(text)), digest);
    EXPECT_EQ(GUtility::Md5Sum(text), digest);
  }
  // Each of the two characters becomes one question mark before hashing, not one per UTF-8 byte
  // (six) or UTF-16 unit (three). The ASCII suite cannot show this.
  EXPECT_EQ(GUtility::Md5Sum("é😀"), CryptographHelper::Md5String("??"));
}

TEST(CryptographyTest, AesCbcMatchesNistSp80038a) {
  const Bytes iv = FromHex("000102030405060708090a0b0c0d0e0f");
  const Bytes plain = FromHex(
      "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
      "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
  // The key's length picks the variant: 16, 24 and 32 bytes stand for AES-128, AES-192 and
  // AES-256.
  const std::pair<const char*, const char*> vectors[] = {
      {"2b7e151628aed2a6abf7158809cf4f3c",
       "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
       "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7"},
      {"8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b",
       "4f021db243bc633d7178183a9fa071e8b4d9ada9ad7dedf4e5e738763f69145a"
       "571b242012fb7ae07fa9baac3df102e008b0e27988598881d920a9e64f5615cd"},
      {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
       "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
       "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b"},
  };
  for (const auto& [key, cipher] : vectors) {
    const Bytes encrypted = CryptographHelper::Encrypt(plain, FromHex(key), iv);
    // The published blocks, then one block of padding.
    ASSERT_EQ(encrypted.size(), plain.size() + 16) << key;
    EXPECT_EQ(codec::Hex(ByteView(encrypted).first(plain.size())), cipher) << key;
    EXPECT_EQ(CryptographHelper::Decrypt(encrypted, FromHex(key), iv), plain) << key;
  }

  const Bytes key(16, 7);
  const Bytes sixteen(16, 1);
  // Input that already fills its block still gains a whole block of padding, so that decrypting
  // can tell where the data ends.
  EXPECT_EQ(CryptographHelper::Encrypt(sixteen, key, iv).size(), 32u);
  const Bytes long_(3000, 9);  // Several pieces of 1024 bytes.
  EXPECT_EQ(CryptographHelper::Decrypt(CryptographHelper::Encrypt(long_, key, iv), key, iv), long_);
  EXPECT_THROW(CryptographHelper::Decrypt(CryptographHelper::Encrypt(sixteen, key, iv), Bytes(16, 8), iv),
               Error);
  // 15 is no AES key length, and the iv must fill a 16-byte block; wrong lengths are refused, not
  // padded or cut.
  EXPECT_THROW(CryptographHelper::Encrypt(sixteen, Bytes(15, 0), iv), Error);
  EXPECT_THROW(CryptographHelper::Encrypt(sixteen, key, Bytes(8, 0)), Error);
}

TEST(CryptographyTest, HashStringIsFnv1aOverUtf16Units) {
  EXPECT_EQ(GUtility::HashString(""), 18652613);
  // The 32-bit FNV-1a value of "a" is 3826002220; clearing the top bit takes off 2147483648 and
  // leaves 1678518572, so the result is not negative.
  EXPECT_EQ(GUtility::HashString("a"), 1678518572);
  EXPECT_GE(GUtility::HashString("中文😀"), 0);
  EXPECT_NE(GUtility::HashString("ab"), GUtility::HashString("ba"));
}

TEST(CryptographyTest, Base64AndFileComparison) {
  EXPECT_EQ(CryptographHelper::CrypfString("hello", "ignored"), "aGVsbG8=");
  EXPECT_EQ(CryptographHelper::Base64ToString(ToBytes("hi")), "aGk=");
  EXPECT_EQ(CryptographHelper::Base64ToBinary("aGk="), ToBytes("hi"));
  // Only whole groups of four: a text cut short is an error, never fewer bytes.
  for (const char* broken : {"a=b", "abc", "aGk", "aGk=a", "a", "aGk=="})
    EXPECT_THROW(CryptographHelper::Base64ToBinary(broken), Error) << broken;
  EXPECT_EQ(CryptographHelper::Base64ToBinary(""), Bytes());

  TempFolder temp;
  const std::string big(10000, 'x');
  // c is as long as a and differs in its last byte alone, so a comparison that stopped early would
  // call them equal; d differs in length.
  WriteTree(temp.path(), {{"a", big}, {"b", big}, {"c", big.substr(1) + "y"}, {"d", "short"}});
  EXPECT_TRUE(CryptographHelper::CompareFile(temp / "a", temp / "a"));
  EXPECT_TRUE(CryptographHelper::CompareFile(temp / "a", temp / "b"));
  EXPECT_FALSE(CryptographHelper::CompareFile(temp / "a", temp / "c"));
  EXPECT_FALSE(CryptographHelper::CompareFile(temp / "a", temp / "d"));
  EXPECT_FALSE(CryptographHelper::CompareFile(temp / "a", temp / "missing"));
  EXPECT_TRUE(CryptographHelper::CompareFile(ToBytes("short"), temp / "d"));
  EXPECT_FALSE(CryptographHelper::CompareFile(ToBytes("shorT"), temp / "d"));
  EXPECT_FALSE(CryptographHelper::CompareFile(ToBytes(""), temp / "missing"));
}

using TableStoreTest = EngineTest;

TEST_F(TableStoreTest, ScriptsSeeTheDigestsAndCiphers) {
  // The four bytes of "wolf" are padded to one block, hence 16. 0xFFFFFFFF lies above the signed
  // 32-bit range, and BitAND has to take it whole.
  Lua(R"lua(
    assert(CryptographHelper.Md5String("abc") == "900150983cd24fb0d6963f7d28e17f72")
    assert(CryptographHelper.Md5Bytes(Engine.Bytes("abc")) == CryptographHelper.Md5BytesTo32(Engine.Bytes("abc")))
    local key, iv = Engine.Bytes(string.rep("k", 16)), Engine.Bytes(string.rep("i", 16))
    local sealed = CryptographHelper.Encrypt(Engine.Bytes("wolf"), key, iv)
    assert(#sealed == 16 and tostring(CryptographHelper.Decrypt(sealed, key, iv)) == "wolf")
    assert(GUtility.HashString("a") == 1678518572 and #GUtility.Md5Sum("x") == 32)
    assert(LuaHelper.BitOR(1, 2) == 3 and LuaHelper.BitAND(0xFFFFFFFF, 0xFF) == 255)
  )lua");
}

TEST_F(TableStoreTest, TablesRoundTripThroughTheirFiles) {
  const std::string path = OrvikSQL::GetTablePath("player");
  EXPECT_EQ(path, Application::saveFolder() + "/orvik_sql/v1/player.dat");
  // GetTable hands out a reference into its cache, so a change made through it is seen by the next
  // caller even before a save. The reference must not be used after DeleteTable, which drops the
  // entry.
  Data& table = OrvikSQL::GetTable("player");
  EXPECT_EQ(table["__path"], Data(path));
  EXPECT_EQ(&OrvikSQL::GetTable("player"), &table);
  table.Set("name", "Grey").Set("stamp", 1735000000123.0).Set("pack", Data::List({1, 2}));
  OrvikSQL::SaveTable(table);

  // The file is the table's JSON, XORed with the store key, as Base64.
  const std::string json = CustomCryptograph::Decrypt(ReadTextFile(path), OrvikSQL::password);
  // The number does not fit in 32 bits and must reach the file with all its digits, not in
  // exponent form.
  EXPECT_THAT(json, testing::HasSubstr("\"stamp\":1735000000123"));
  EXPECT_FALSE(std::filesystem::exists(path + ".new"));

  // Deleting drops the cached table too, so the next read starts empty.
  OrvikSQL::DeleteTable("player");
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(OrvikSQL::GetTable("player"), Data::Table({{"__path", path}}));
  OrvikSQL::DeleteTable("never-made");
}

TEST_F(TableStoreTest, AnUnreadableFileGivesAnEmptyTable) {
  // Two ways to be unreadable: text that does not decode, and text that decodes to valid JSON with
  // a list at the top instead of a table.
  WriteTree(OrvikSQL::rootPath(), {{"bad.dat", "not base64 at all!"},
                                   {"list.dat", CustomCryptograph::Encrypt("[1]", OrvikSQL::password)}});
  EXPECT_EQ(OrvikSQL::GetTable("bad"), Data::Table({{"__path", OrvikSQL::GetTablePath("bad")}}));
  EXPECT_EQ(OrvikSQL::GetTable("list").fields().size(), 1u);

  // The empty table still carries its path, so it can be filled and saved like any other.
  Data& bad = OrvikSQL::GetTable("bad");
  bad.Set("level", 3);
  OrvikSQL::SaveTable(bad);
  EXPECT_EQ(OrvikSQL::GetTable("bad")["level"], Data(3));

  OrvikSQL::SaveTable(Data::Table({{"x", 1}}));  // No "__path": logged, nothing written.
  EXPECT_EQ(TakeErrors("__path"), 1);
}

}  // namespace
}  // namespace wolf::test
