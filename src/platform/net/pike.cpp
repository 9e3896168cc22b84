#include "platform/net/pike.h"

#include <bit>
#include <cstring>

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

namespace {

// One generator held in locals while a block is made, since its words could otherwise alias its index
// and carry and force a reload after every store. Its lags are constants for the set-up's own ones
// (Lags 0), which spares two registers in the hottest loop, else read from the generator.
template <std::uint32_t kLag1 = 0, std::uint32_t kLag2 = 0>
struct Generator {
  explicit Generator(Pike::AddiKey& key)
      : key(key),
        words(key.buffer.data()),
        index(static_cast<std::uint32_t>(key.index)),
        carry(key.carry),
        dis1(kLag1 ? kLag1 : static_cast<std::uint32_t>(key.dis1)),
        dis2(kLag2 ? kLag2 : static_cast<std::uint32_t>(key.dis2)) {}
  ~Generator() {
    key.index = static_cast<std::int32_t>(index);
    key.carry = carry;
  }

  // A step that takes effect only when `step` holds; free of branches, since the carries that decide
  // it are as good as random.
  void StepIf(bool step) {
    const std::uint32_t next = (index + 1) & 63;
    const std::uint32_t a = words[(next - dis1) & 63];
    const std::uint32_t sum = a + words[(next - dis2) & 63];
    const std::uint32_t old = words[next];
    words[next] = step ? sum : old;
    index = step ? next : index;
    carry = step ? (sum < a ? 1 : 0) : carry;  // A wrapped sum is below both addends.
  }
  std::uint32_t newest() const { return words[index]; }

  Pike::AddiKey& key;
  std::uint32_t* words;
  std::uint32_t index;  // Unsigned, so that the ring arithmetic is a plain mask.
  std::int32_t carry;
  const std::uint32_t dis1, dis2;
};

template <class G0, class G1, class G2>
void Generate(Pike::Ctx& ctx) {
  G0 g0(ctx.addikey[0]);
  G1 g1(ctx.addikey[1]);
  G2 g2(ctx.addikey[2]);
  std::uint8_t* bytes = ctx.buffer.data();
  for (int word = 0; word < Pike::Ctx::kBlockSize / 4; ++word) {
    // The generators whose carry is the majority value step, all three when the carries agree: each
    // steps unless its carry is the odd one out, that is unless the other two agree and it does not.
    const std::int32_t c0 = g0.carry, c1 = g1.carry, c2 = g2.carry;
    g0.StepIf(((c1 ^ c2) | (~(c0 ^ c1) & 1)) != 0);
    g1.StepIf(((c0 ^ c2) | (~(c1 ^ c0) & 1)) != 0);
    g2.StepIf(((c0 ^ c1) | (~(c2 ^ c0) & 1)) != 0);
    const std::uint32_t out = g0.newest() ^ g1.newest() ^ g2.newest();
    if constexpr (std::endian::native == std::endian::little) {  // Least significant byte first.
      std::memcpy(bytes + word * 4, &out, 4);
    } else {
      for (int i = 0; i < 4; ++i) bytes[word * 4 + i] = static_cast<std::uint8_t>(out >> (8 * i));
    }
  }
  ctx.index = 0;
}

bool Lags(const Pike::AddiKey& g, int dis1, int dis2) { return g.dis1 == dis1 && g.dis2 == dis2; }

}  // namespace

void Pike::ctx_generate(Ctx& ctx) {
  if (Lags(ctx.addikey[0], 55, 24) && Lags(ctx.addikey[1], 57, 7) && Lags(ctx.addikey[2], 58, 19)) {
    Generate<Generator<55, 24>, Generator<57, 7>, Generator<58, 19>>(ctx);
  } else {
    Generate<Generator<>, Generator<>, Generator<>>(ctx);
  }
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
    std::int32_t i = 0;
    for (; i + 8 <= run; i += 8) {  // Eight bytes at a time; memcpy keeps it free of alignment needs.
      std::uint64_t data, stream;
      std::memcpy(&data, out + i, 8);
      std::memcpy(&stream, key + i, 8);
      data ^= stream;
      std::memcpy(out + i, &data, 8);
    }
    for (; i < run; ++i) out[i] ^= key[i];
    ctx.index += run;
    done += run;
  }
}

}  // namespace wolf
