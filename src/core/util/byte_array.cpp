#include "core/util/byte_array.h"

#include <bit>
#include <cstring>

#include "engine/base/error.h"

namespace wolf {

void ByteArrayWriter::WriteInt(std::int32_t v) {
  const auto bits = static_cast<std::uint32_t>(v);
  data.insert(data.end(), {static_cast<std::uint8_t>(bits >> 24), static_cast<std::uint8_t>(bits >> 16),
                           static_cast<std::uint8_t>(bits >> 8), static_cast<std::uint8_t>(bits)});
}

void ByteArrayWriter::WriteShort(std::int32_t v) {
  const auto bits = static_cast<std::uint32_t>(v);
  data.insert(data.end(), {static_cast<std::uint8_t>(bits >> 8), static_cast<std::uint8_t>(bits)});
}

void ByteArrayWriter::WriteFloat(float v) {
  const auto bits = std::bit_cast<std::uint32_t>(v);
  data.insert(data.end(), {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                           static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)});
}

void ByteArrayWriter::WriteUTF(std::string_view v) {
  if (v.size() > 32767) throw Error("a string of {} bytes is too long for a buffer", v.size());
  WriteShort(static_cast<std::int32_t>(v.size()));
  WriteBytes(AsBytes(v));
}

void ByteArrayWriter::WriteLength() {
  ByteArrayWriter length;
  length.WriteInt(static_cast<std::int32_t>(data.size()));
  data.insert(data.begin(), length.data.begin(), length.data.end());
}

ByteView ByteArrayReader::Take(std::size_t count) {
  if (count > data.size() - position)
    throw Error("a read of {} bytes at {} goes past the end of {} bytes", count, position, data.size());
  const ByteView taken = ByteView(data).subspan(position, count);
  position += count;
  return taken;
}

std::int32_t ByteArrayReader::ReadInt() {
  const ByteView b = Take(4);
  return static_cast<std::int32_t>(std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 |
                                   std::uint32_t{b[2]} << 8 | b[3]);
}

std::int16_t ByteArrayReader::ReadShort() {
  const ByteView b = Take(2);
  return static_cast<std::int16_t>(b[0] << 8 | b[1]);
}

std::uint8_t ByteArrayReader::ReadByte() { return Take(1)[0]; }

float ByteArrayReader::ReadFloat() {
  const ByteView b = Take(4);
  return std::bit_cast<float>(std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
                              std::uint32_t{b[3]} << 24);
}

std::string ByteArrayReader::ReadUTF() {
  const std::size_t start = position;
  const std::int16_t count = ReadShort();
  if (count < 0) {
    position = start;
    throw Error("a string count of {} is negative", count);
  }
  try {
    return std::string(AsText(Take(count)));
  } catch (const Error&) {
    position = start;
    throw;
  }
}

Bytes ByteArrayReader::ReadBytes(int num) {
  if (num < 0) throw Error("{} bytes cannot be read", num);
  const ByteView taken = Take(num);
  return {taken.begin(), taken.end()};
}

}  // namespace wolf
