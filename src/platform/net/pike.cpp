#include "platform/net/pike.h"

#include "engine/base/build_settings.h"
#include "engine/base/error.h"

namespace wolf {
namespace {

std::uint32_t SwapBitPairs(std::uint32_t x) { return ((x & 0x55555555u) << 1) | ((x >> 1) & 0x55555555u); }
std::uint32_t SwapNibbles(std::uint32_t x) { return ((x & 0x0F0F0F0Fu) << 4) | ((x >> 4) & 0x0F0F0F0Fu); }

void SetUp(Pike::AddiKey& g, std::uint32_t start, int dis1, int dis2) {
  g.dis1 = dis1;
  g.dis2 = dis2;
  g.sd = start;
  Pike::linearity(g.sd);
  std::uint32_t f = g.sd;
  for (std::uint32_t& word : g.buffer) {
    for (int step = 0; step < 32; ++step) Pike::linearity(f);
    word = f;
  }
  g.carry = 0;
  g.index = 63;  // So that the first step writes word 0.
}

}  // namespace

const std::uint32_t Pike::GENIUS_NUMBER = build_settings::GENIUS_NUMBER;

void Pike::linearity(std::uint32_t& x) {
  const std::uint32_t feedback = (x >> 31) ^ (x >> 6) ^ (x >> 4) ^ (x >> 2) ^ (x >> 1) ^ x;
  x = (x >> 1) | ((feedback & 1u) << 31);
}

void Pike::addikey_next(AddiKey& g) {
  g.index = (g.index + 1) & 63;
  const std::uint32_t a = g.buffer[(g.index - g.dis1) & 63];
  const std::uint32_t b = g.buffer[(g.index - g.dis2) & 63];
  const std::uint32_t sum = a + b;
  g.buffer[g.index] = sum;
  g.carry = (sum < a || sum < b) ? 1 : 0;
}

void Pike::ctx_init(std::uint32_t seed, Ctx& ctx) {
  const std::uint32_t s = seed ^ GENIUS_NUMBER;
  ctx.sd = s;
  SetUp(ctx.addikey[0], s, 55, 24);
  SetUp(ctx.addikey[1], SwapBitPairs(s), 57, 7);
  SetUp(ctx.addikey[2], ~SwapNibbles(s), 58, 19);
  ctx.index = Ctx::kBlockSize;
  ctx.isSetUp = true;
}

void Pike::ctx_generate(Ctx& ctx) {
  auto& [g0, g1, g2] = ctx.addikey;
  for (int word = 0; word < Ctx::kBlockSize / 4; ++word) {
    const int carries = g0.carry + g1.carry + g2.carry;
    // The generators whose carry is the majority value step.
    const int majority = carries >= 2 ? 1 : 0;
    const bool all = carries == 0 || carries == 3;
    if (all || g0.carry == majority) addikey_next(g0);
    if (all || g1.carry == majority) addikey_next(g1);
    if (all || g2.carry == majority) addikey_next(g2);
    const std::uint32_t out = g0.buffer[g0.index] ^ g1.buffer[g1.index] ^ g2.buffer[g2.index];
    std::uint8_t* bytes = &ctx.buffer[word * 4];  // Least significant byte first.
    bytes[0] = out & 0xFF;
    bytes[1] = (out >> 8) & 0xFF;
    bytes[2] = (out >> 16) & 0xFF;
    bytes[3] = out >> 24;
  }
  ctx.index = 0;
}

void Pike::ctx_encode(Ctx& ctx, std::uint8_t* buf, std::int32_t len) {
  if (!buf || len < 1) return;
  if (!ctx.isSetUp) throw Error("the cipher context was never set up");
  std::int32_t done = 0;
  while (done < len) {
    if (ctx.index >= Ctx::kBlockSize) ctx_generate(ctx);
    const std::int32_t run = std::min(len - done, Ctx::kBlockSize - ctx.index);
    const std::uint8_t* key = &ctx.buffer[ctx.index];
    std::uint8_t* out = buf + done;
    for (std::int32_t i = 0; i < run; ++i) out[i] ^= key[i];
    ctx.index += run;
    done += run;
  }
}

}  // namespace wolf
