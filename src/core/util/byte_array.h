#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/bytes.h"

namespace wolf {

// A flat buffer: 32- and 16-bit integers big-endian, 32-bit floats little-endian (IEEE 754), bytes as
// they are, a string as a 16-bit big-endian count of its UTF-8 bytes and the bytes; no gaps.
class ByteArrayWriter {
 public:
  void WriteInt(std::int32_t v);
  void WriteShort(std::int32_t v);  // Its low 16 bits.
  void WriteByte(std::uint8_t v) { data.push_back(v); }
  void WriteFloat(float v);
  void WriteUTF(std::string_view v);  // Throws beyond 32767 bytes, which would read back negative.
  void WriteBytes(ByteView v) { data.insert(data.end(), v.begin(), v.end()); }
  // Puts the 32-bit count of the bytes written so far in front of them.
  void WriteLength();
  Bytes Finish() const { return data; }

  Bytes data;
};

// Reads what ByteArrayWriter writes. Reading past the end throws and leaves the position.
class ByteArrayReader {
 public:
  void SetData(Bytes bytes) {
    data = std::move(bytes);
    position = 0;
  }
  std::int32_t ReadInt();
  std::int16_t ReadShort();
  std::uint8_t ReadByte();
  float ReadFloat();
  std::string ReadUTF();  // Throws for a negative count.
  Bytes ReadBytes(int num);

  Bytes data;
  std::size_t position = 0;

 private:
  ByteView Take(std::size_t count);
};

}  // namespace wolf
