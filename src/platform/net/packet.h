#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/bytes.h"
#include "engine/script/stack.h"
#include "engine/types/type_info.h"

namespace wolf {

// One message of the game-server protocol: a 32-bit type and a body of typed fields, big-endian, with
// a cursor. A value: it is copied as it crosses to scripts and into a connection's send queue, so any
// thread may hold its own.
//
// A sending packet, Packet(type), has a fixed 4096-byte buffer: bytes 0-3 for the frame's length word
// and 4-7 for the type (both written by Finish), the body from byte 8. A received packet, Packet() and
// Set, holds the frame without its length word: the type, then the body; its cursor starts at 4.
//
// Readers answer the end of the data with a default (code 0x30 for a character, 0, "", no array) and
// throw only when a value starts inside the data but runs past its end. Writers do nothing on a packet
// that is not storing, and throw, writing none of their bytes, when those do not fit.
class Packet {
 public:
  static constexpr std::int32_t BufferSize = 4096;
  static constexpr std::int32_t kHeaderSize = 8;  // Length word and type.

  static void Describe(TypeBuilder<Packet>& type);

  Packet() = default;                  // Empty, to be filled by Set.
  explicit Packet(std::int32_t type);  // Sending: size 4, cursor 8.

  // Becomes the received frame buf[off, off + len): the type, then the body; no longer storing, so
  // writers leave it alone and it cannot be sent. Throws when that range lies outside `buf` or is too
  // short for a type.
  void Set(std::int32_t len, ByteView buf, std::int32_t off);
  void SetType(std::int32_t value) { type = value; }
  Bytes& GetBytes() { return data; }
  const Bytes& GetBytes() const { return data; }

  std::int32_t Size() const { return size; }
  void SetSize(std::int32_t value) { size = value; }
  std::int32_t Type() const { return type; }
  bool Storing() const { return storing; }
  void SetStoring(bool value) { storing = value; }

  std::int32_t ReadChar();  // A character code 0-255.
  std::uint8_t ReadByte();
  std::int16_t ReadShort();
  std::uint16_t ReadUShort() { return static_cast<std::uint16_t>(ReadShort()); }
  std::int32_t ReadInt();
  std::uint32_t ReadUInt() { return static_cast<std::uint32_t>(ReadInt()); }
  std::string ReadString();                        // Malformed UTF-8 turns into U+FFFD.
  std::optional<Bytes> ReadBytes(std::int32_t n);  // None past the end or for a negative n.
  std::optional<Bytes> ReadBlock();                // A 32-bit count, then the bytes.

  void WriteChar(std::int32_t ch);  // Its low 8 bits.
  void WriteByte(std::uint8_t b);
  void WriteShort(std::int16_t v);
  void WriteUShort(std::uint16_t v) { WriteShort(static_cast<std::int16_t>(v)); }
  void WriteInt(std::int32_t v);
  void WriteUInt(std::uint32_t v) { WriteInt(static_cast<std::int32_t>(v)); }
  void WriteString(std::string_view s);  // A 16-bit byte count, then the UTF-8 bytes.
  void WriteBytes(ByteView b);
  void WriteBlock(ByteView b);  // A 32-bit count, then the bytes.

  // Writes the length word (size) and the type into the first 8 bytes of a sending packet.
  void Finish();

  std::string ToString() const;            // Each byte of the buffer in lower-case hex, each followed by ",".
  bool Equals(const Packet& other) const;  // Equal sizes and equal first `size` bytes.

  std::int32_t size = 0;  // Type plus body: the frame's length word.
  std::int32_t type = 0;
  bool storing = false;
  Bytes data;
  std::int32_t offset = 0;

 private:
  // The number of bytes left to read when a value of `width` bytes may be read; 0 at the end.
  std::int64_t Remaining() const;
  void RequireReadable(int width) const;
  bool MayWrite(std::int64_t count, std::string_view what) const;
  void Put(ByteView bytes);
};

template <class T>
struct Convert;

// Packets cross to scripts as every record does, by copy, with one difference: their bytes lie outside
// the script's heap, where its collector does not see them, so each packet that crosses asks it for
// the work that as many bytes of its own would. A flood's handled packets are then freed as they come,
// not at the collector's next scheduled cycle.
template <>
struct Convert<Packet> {
  static std::string Name() { return TypeOf<Packet>().name; }
  static bool Is(lua_State* L, int i) { return script::IsRecord(L, i, TypeOf<Packet>()); }
  static Packet& Get(lua_State* L, int i) {
    return *static_cast<Packet*>(script::GetRecord(L, i, TypeOf<Packet>()));
  }
  static void Push(lua_State* L, Packet value);
};

}  // namespace wolf
