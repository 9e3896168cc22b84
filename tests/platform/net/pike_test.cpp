/*
 * Checks the Pike stream cipher against fixed keystream samples, then its register step, its
 * continuity across calls and its refusal of a context that was not set up. A context must go
 * through ctx_init before ctx_encode, and it carries the keystream position from call to call, so
 * both ends of a stream have to process the same byte counts in order.
 */
#include "platform/net/pike.h"

#include <gmock/gmock.h>

#include <fmt/format.h>

#include "engine/base/bytes.h"

namespace wolf::test {
namespace {

// Enciphering combines data and keystream by XOR, so a buffer of zeros comes out as the keystream
// itself.
Bytes Keystream(std::uint32_t seed, std::size_t length) {
  Pike::Ctx ctx;
  Pike::ctx_init(seed, ctx);
  Bytes bytes(length);
  Pike::ctx_encode(ctx, bytes.data(), static_cast<std::int32_t>(length));
  return bytes;
}

std::string Hex(const std::uint8_t* bytes, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += fmt::format("{:02x}", bytes[i]);
  return text;
}

// Keystream bytes from an independent implementation of the same cipher, GENIUS_NUMBER 0x9E3779B9.
TEST(PikeTest, MatchesAnIndependentKeystream) {
  // The samples below hold for this constant alone, so a different one stops the test here.
  ASSERT_EQ(Pike::GENIUS_NUMBER, 0x9E3779B9u);
  struct Vector {
    std::uint32_t seed;
    std::size_t offset;
    const char* hex;
  };
  // Keystream is made in blocks of 4096 bytes. Sixteen bytes from 4088 take eight from the first
  // block and eight from the second, and offset 10000 lies in the third, so refilling is covered
  // as well as setup.
  const Vector vectors[] = {
      {0x00000000, 0, "5de6f2fe19d4cc4f017f35368f4f0a48"},
      {0x00000000, 4088, "17f5a54a7486543d5b678d8119a58392"},
      {0x00000000, 10000, "3dfa50267f25d8c953dbf0e238270f8a"},
      {0x00000001, 0, "96f0a72e802680b4491a016ca5ebfd06"},
      {0x00000001, 4088, "6043823f310ecde87bbf6e5c586f6355"},
      {0x00000001, 10000, "b85ec3ed623e543ff5eecf36044848e7"},
      {0x12345678, 0, "abe96b9da70dcfe8a866616ab3e2765a"},
      {0x12345678, 4088, "692d1a3e9a7bb41f2cd32be356df9d21"},
      {0x12345678, 10000, "ebb8ccfdf78a751c7866f834f53854f6"},
      {0xFFFFFFFF, 0, "84480508a5dac02181d0a33218a9b25d"},
      {0xFFFFFFFF, 4088, "f2a27074802617f3fe6560b871483ef9"},
      {0xFFFFFFFF, 10000, "396d0317aa9679a0933a75d7d8172bae"},
  };
  for (const Vector& vector : vectors) {
    const Bytes stream = Keystream(vector.seed, vector.offset + 16);
    EXPECT_EQ(Hex(&stream[vector.offset], 16), vector.hex)
        << fmt::format("seed {:#x} at {}", vector.seed, vector.offset);
  }
}

TEST(PikeTest, RegisterStepFeedsBackTheTapsIntoBit31) {
  std::uint32_t x = 1;  // Bit 0 alone: feedback 1.
  Pike::linearity(x);
  EXPECT_EQ(x, 0x80000000u);
  x = 0x80000000u;  // Bit 31 alone: feedback 1, and the bit moves to 30.
  Pike::linearity(x);
  EXPECT_EQ(x, 0xC0000000u);
  x = 0x00000006u;  // Bits 1 and 2: they cancel.
  Pike::linearity(x);
  EXPECT_EQ(x, 0x00000003u);
}

TEST(PikeTest, KeystreamRunsOnAcrossCallsAndDecipherRestores) {
  Bytes plain(5000);
  for (std::size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<std::uint8_t>(i * 7);

  Pike::Ctx whole, split, back;
  for (Pike::Ctx* ctx : {&whole, &split, &back}) Pike::ctx_init(42, *ctx);
  EXPECT_EQ(whole.index, 4096);  // Set up, but no block made yet.

  Bytes once = plain, pieces = plain;
  Pike::ctx_encode(whole, once.data(), 5000);
  // Splitting after four bytes must not change the result, and both ways of cutting 5000 bytes
  // cross the block boundary at 4096.
  Pike::ctx_encode(split, pieces.data(), 4);
  Pike::ctx_encode(split, pieces.data() + 4, 4996);
  EXPECT_EQ(once, pieces);
  EXPECT_NE(once, plain);

  // Deciphering is the same XOR, done by a fresh context with the same seed.
  Pike::ctx_encode(back, once.data(), 5000);
  EXPECT_EQ(once, plain);

  // Nothing for an absent buffer or a count below 1, and the keystream does not advance.
  Pike::ctx_encode(whole, nullptr, 10);
  Pike::ctx_encode(whole, once.data(), 0);
  Pike::ctx_encode(whole, once.data(), -3);
  EXPECT_EQ(once, plain);

  // Setting a context up again restarts its keystream.
  Pike::ctx_init(42, whole);
  Bytes again = plain;
  Pike::ctx_encode(whole, again.data(), 5000);
  EXPECT_EQ(again, pieces);
}

TEST(PikeTest, ContextNeverSetUpIsAnError) {
  Pike::Ctx empty;
  // A real byte and a count of 1 are needed here, since a null buffer or a count below 1 returns
  // quietly.
  std::uint8_t byte = 0;
  EXPECT_THROW(Pike::ctx_encode(empty, &byte, 1), std::exception);
}

}  // namespace
}  // namespace wolf::test
