#pragma once

#include <array>
#include <cstdint>

// The stream cipher of the game-server connection: three additive lagged-Fibonacci generators whose
// stepping is decided by their carry bits, seeded from one 32-bit word. The same call enciphers and
// deciphers. docs/network.md gives the whole keystream so that a server can be written from it.
namespace wolf {

class Pike {
 public:
  // XORed into every seed before a context is set up; the game server uses the same number.
  static const std::uint32_t GENIUS_NUMBER;

  // One additive generator: word[i] = word[i - dis1] + word[i - dis2] (mod 2^32), on a ring of 64.
  struct AddiKey {
    std::uint32_t sd = 0;  // The start value after one register step.
    std::int32_t dis1 = 0;
    std::int32_t dis2 = 0;
    std::int32_t index = 0;  // Of the newest word, 0 to 63.
    std::int32_t carry = 0;  // 1 when the newest addition wrapped.
    std::array<std::uint32_t, 64> buffer{};
  };

  // One keystream. Empty until ctx_init; then it runs on across every ctx_encode call.
  struct Ctx {
    static constexpr int kBlockSize = 4096;

    std::uint32_t sd = 0;             // The seed after the XOR with GENIUS_NUMBER.
    std::int32_t index = kBlockSize;  // Of the next keystream byte in `buffer`; kBlockSize: used up.
    std::array<AddiKey, 3> addikey{};
    std::array<std::uint8_t, kBlockSize> buffer{};
    bool isSetUp = false;
  };

  Pike() = delete;

  // One step of the shift register of x^32 + x^7 + x^5 + x^3 + x^2 + x + 1.
  static void linearity(std::uint32_t& x);
  static void addikey_next(AddiKey& g);
  // Sets the context up from a seed; it holds no keystream afterwards (index 4096).
  static void ctx_init(std::uint32_t seed, Ctx& ctx);
  // The next 4096 keystream bytes into the block; index 0.
  static void ctx_generate(Ctx& ctx);
  // XORs buf[0, len) with the next len keystream bytes. Nothing for a null buffer or len < 1; a
  // context that was never set up is an error.
  static void ctx_encode(Ctx& ctx, std::uint8_t* buf, std::int32_t len);
};

}  // namespace wolf
