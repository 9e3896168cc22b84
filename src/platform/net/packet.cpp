/*
 * Builds outgoing frames and reads received ones, in big-endian order, for C++ and scripts alike.
 * A packet made with a type is storing: writes append after the header room, and Finish fills in
 * the length and type at the end. Set turns a packet into a received frame that starts at its type
 * word, and reads then move offset through the body. The storing flag separates the two uses, and
 * writes to a received packet are ignored.
 */
#include "platform/net/packet.h"

#include <fmt/format.h>

#include "engine/base/error.h"
#include "engine/base/unicode.h"
#include "engine/script/lua.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<Packet> kTypes;

std::uint32_t BigEndianAt(const std::uint8_t* bytes) {
  return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 |
         bytes[3];
}

// The reverse of BigEndianAt: 258 becomes 00 00 01 02.
void PutBigEndian(std::uint8_t* bytes, std::uint32_t value) {
  bytes[0] = value >> 24;
  bytes[1] = (value >> 16) & 0xFF;
  bytes[2] = (value >> 8) & 0xFF;
  bytes[3] = value & 0xFF;
}

}  // namespace

// GetBytes returns a copy, so a script that changes the bytes does not change the packet.
void Packet::Describe(TypeBuilder<Packet>& type) {
  type.Constructor<>()
      .Constructor<std::int32_t>()
      .StaticProperty("BufferSize", [] { return BufferSize; })
      .Property("Size", &Packet::Size)
      .Property("Type", &Packet::Type)
      .Property("Storing", &Packet::Storing)
      .Method("SetType", &Packet::SetType)
      .Method("GetBytes", [](const Packet& packet) { return packet.data; })
      .Method("Set", [](Packet& packet, std::int32_t len, const Bytes& buf,
                        std::int32_t off) { packet.Set(len, buf, off); })
      .Method("ReadChar", &Packet::ReadChar)
      .Method("ReadByte", &Packet::ReadByte)
      .Method("ReadShort", &Packet::ReadShort)
      .Method("ReadUShort", &Packet::ReadUShort)
      .Method("ReadInt", &Packet::ReadInt)
      .Method("ReadUInt", &Packet::ReadUInt)
      .Method("ReadString", &Packet::ReadString)
      .Method("ReadBytes", &Packet::ReadBytes)
      .Method("ReadBlock", &Packet::ReadBlock)
      .Method("WriteChar", &Packet::WriteChar)
      .Method("WriteByte", &Packet::WriteByte)
      .Method("WriteShort", &Packet::WriteShort)
      .Method("WriteUShort", &Packet::WriteUShort)
      .Method("WriteInt", &Packet::WriteInt)
      .Method("WriteUInt", &Packet::WriteUInt)
      .Method("WriteString", &Packet::WriteString)
      .Method("WriteBytes", [](Packet& packet, const Bytes& b) { packet.WriteBytes(b); })
      .Method("WriteBlock", [](Packet& packet, const Bytes& b) { packet.WriteBlock(b); })
      .Method("Finish", &Packet::Finish);
}

void Convert<Packet>::Push(lua_State* L, Packet value) {
  // Must be read before the move, which takes the buffer out of value. Lua counts just the record
  // it allocated, so the step tells its collector about the rest: 8192 bytes outside give a step
  // of 8.
  const std::size_t outside = value.data.capacity();
  new (script::PushRecord(L, TypeOf<Packet>(), sizeof(Packet))) Packet(std::move(value));
  // In kilobytes; what a small packet holds is not worth a step.
  if (outside >= 4096) lua_gc(L, LUA_GCSTEP, static_cast<int>(outside >> 10));
}

// The size starts at 4 for the type word, while offset already stands past the whole header. After
// one WriteInt the size is 8, and the frame with its length word takes 12 bytes.
Packet::Packet(std::int32_t type)
    : size(4), type(type), storing(true), data(BufferSize), offset(kHeaderSize) {}

// Here len counts the type word and the body, so anything below 4 is refused. The sum is made in
// 64 bits because off and len together could overflow 32. A refused call throws before changing
// the packet.
void Packet::Set(std::int32_t len, ByteView buf, std::int32_t off) {
  if (len < 4 || off < 0 || std::int64_t{off} + len > static_cast<std::int64_t>(buf.size())) {
    throw Error("Packet.Set: {} bytes from {} lie outside a buffer of {}", len, off, buf.size());
  }
  size = len;
  type = static_cast<std::int32_t>(BigEndianAt(buf.data() + off));
  data.assign(buf.begin() + off, buf.begin() + off + len);
  offset = 4;
  storing = false;  // It holds a received frame now, with no room for a length word or for writing.
}

// The signed 64-bit subtraction and the floor of 0 keep an offset beyond the data from looking
// like a huge remainder.
std::int64_t Packet::Remaining() const {
  return std::max<std::int64_t>(0, static_cast<std::int64_t>(data.size()) - offset);
}

// Guards values cut off in the middle: with no bytes left ReadInt returns 0, but with 3 left it
// throws and offset stays where it was.
void Packet::RequireReadable(int width) const {
  if (Remaining() < width) {
    throw Error("Packet: a {}-byte value runs past the end of the data ({} left)", width, Remaining());
  }
}

std::int32_t Packet::ReadChar() {
  if (Remaining() == 0) return '0';
  return data[offset++];
}

// The end of the data also reads as 0, so a caller cannot tell it from a stored zero.
std::uint8_t Packet::ReadByte() {
  if (Remaining() == 0) return 0;
  return data[offset++];
}

std::int16_t Packet::ReadShort() {
  if (Remaining() == 0) return 0;
  RequireReadable(2);
  // The cast restores the sign: FF FE is 65534 as an int and becomes -2.
  const auto value = static_cast<std::int16_t>(data[offset] << 8 | data[offset + 1]);
  offset += 2;
  return value;
}

std::int32_t Packet::ReadInt() {
  if (Remaining() == 0) return 0;
  RequireReadable(4);
  const auto value = static_cast<std::int32_t>(BigEndianAt(&data[offset]));
  offset += 4;
  return value;
}

std::string Packet::ReadString() {
  const std::uint16_t count = ReadUShort();
  // A count beyond the data yields an empty string, with the count itself already consumed.
  if (count > Remaining()) return {};
  const std::string_view bytes(reinterpret_cast<const char*>(data.data() + offset), count);
  offset += count;
  return ToUtf8(ToUtf16(bytes));
}

// Failure gives no value and leaves offset alone, while n of 0 gives an empty block.
std::optional<Bytes> Packet::ReadBytes(std::int32_t n) {
  if (n < 0 || n > Remaining()) return std::nullopt;
  Bytes bytes(data.begin() + offset, data.begin() + offset + n);
  offset += n;
  return bytes;
}

// A length of 0 is an empty block; a missing, negative or overlong one gives no value.
std::optional<Bytes> Packet::ReadBlock() {
  if (Remaining() == 0) return std::nullopt;
  return ReadBytes(ReadInt());
}

// Refuses in two ways: false for a packet that is not storing, which the writers take as nothing
// to do, and an exception when the bytes do not fit.
bool Packet::MayWrite(std::int64_t count, std::string_view what) const {
  if (!storing) return false;
  const std::int64_t left = static_cast<std::int64_t>(data.size()) - offset;
  if (count > left) throw Error("Packet: {} of {} bytes does not fit into the {} left", what, count, left);
  return true;
}

// Checks the room before copying, so a value goes in whole or not at all. Moving offset and size
// together keeps the length right for Finish.
void Packet::Put(ByteView bytes) {
  if (!MayWrite(bytes.size(), "a value")) return;
  std::ranges::copy(bytes, data.begin() + offset);
  offset += static_cast<std::int32_t>(bytes.size());
  size += static_cast<std::int32_t>(bytes.size());
}

void Packet::WriteChar(std::int32_t ch) { WriteByte(static_cast<std::uint8_t>(ch & 0xFF)); }

void Packet::WriteByte(std::uint8_t b) { Put({&b, 1}); }

void Packet::WriteShort(std::int16_t v) {
  const std::uint8_t bytes[] = {static_cast<std::uint8_t>((v >> 8) & 0xFF),
                                static_cast<std::uint8_t>(v & 0xFF)};
  Put(bytes);
}

void Packet::WriteInt(std::int32_t v) {
  std::uint8_t bytes[4];
  PutBigEndian(bytes, static_cast<std::uint32_t>(v));
  Put(bytes);
}

void Packet::WriteString(std::string_view s) {
  if (!storing) return;
  // A 16-bit count cannot describe more (and a string has no more UTF-16 units than bytes); such a
  // string never fits, and fails before its count is written.
  if (s.size() > 0xFFFF) MayWrite(2 + static_cast<std::int64_t>(s.size()), "a string");
  // The count is in bytes, not characters. Lengths above 32767 turn negative in the cast but keep
  // their 16 bits: 40000 is written as 9C 40.
  WriteShort(static_cast<std::int16_t>(s.size()));
  if (!MayWrite(s.size(), "a string")) return;
  Put(AsBytes(s));
}

void Packet::WriteBytes(ByteView b) { Put(b); }

void Packet::WriteBlock(ByteView b) {
  // Rejects an oversized block before its length is written, and ensures that the length fits the
  // cast below.
  if (b.size() > static_cast<std::size_t>(BufferSize))
    MayWrite(4 + static_cast<std::int64_t>(b.size()), "a block");
  WriteInt(static_cast<std::int32_t>(b.size()));
  WriteBytes(b);
}

// Writes into the reserved header without moving offset or size, so calling it again is harmless.
// Call it after the last write, since the length is taken from size at this moment.
void Packet::Finish() {
  if (!storing || data.size() < kHeaderSize) return;
  PutBigEndian(&data[0], static_cast<std::uint32_t>(size));
  PutBigEndian(&data[4], static_cast<std::uint32_t>(type));
}

std::string Packet::ToString() const {
  std::string text;
  // A byte takes at most three characters, as in "ff,"; one below 16 takes two, as 10 gives "a,".
  text.reserve(data.size() * 3);
  for (std::uint8_t byte : data) fmt::format_to(std::back_inserter(text), "{:x},", byte);
  return text;
}

// Compares the first size bytes and neither offset nor storing. Equal sizes of 0 or less count as
// equal without looking at the data, and a buffer shorter than its size makes the answer false
// instead of being read past its end.
bool Packet::Equals(const Packet& other) const {
  if (size != other.size) return false;
  if (size <= 0) return true;
  const auto count = static_cast<std::size_t>(size);
  if (data.size() < count || other.data.size() < count) return false;
  return std::equal(data.begin(), data.begin() + size, other.data.begin());
}

}  // namespace wolf
