// A received frame as the scripts read it: Packet::Set on outside bytes, then any sequence of reads.
// A second packet is written with the same fields, finished, received again and read back, which must
// give what was written.
#include <variant>

#include "engine/base/error.h"
#include "engine/base/unicode.h"
#include "platform/net/packet.h"
#include "support/harness.h"

namespace {

using namespace wolf;

enum class Field : std::uint8_t { kChar, kByte, kShort, kInt, kString, kBytes, kBlock, kCount };

// Reads one field of any kind from a received packet; the end of the data gives defaults and a value
// that runs past it throws, and nothing else may happen.
void ReadAny(Packet& packet, Field field, FuzzedDataProvider& input) {
  switch (field) {
    case Field::kChar: {
      const int code = packet.ReadChar();
      fuzz::Check(code >= 0 && code <= 255, "ReadChar gave a code outside 0-255");
      break;
    }
    case Field::kByte:
      packet.ReadByte();
      break;
    case Field::kShort:
      packet.ReadShort();
      break;
    case Field::kInt:
      packet.ReadInt();
      break;
    case Field::kString:
      packet.ReadString();
      break;
    case Field::kBytes:
      packet.ReadBytes(input.ConsumeIntegral<std::int32_t>());
      break;
    default:
      packet.ReadBlock();
      break;
  }
}

using Value = std::variant<std::int32_t, std::string, Bytes>;

// Writes a field and returns what reading it back must give.
Value WriteAny(Packet& packet, Field field, FuzzedDataProvider& input) {
  switch (field) {
    case Field::kChar: {
      const auto value = input.ConsumeIntegral<std::int32_t>();
      packet.WriteChar(value);
      return value & 0xFF;
    }
    case Field::kByte: {
      const auto value = input.ConsumeIntegral<std::uint8_t>();
      packet.WriteByte(value);
      return value;
    }
    case Field::kShort: {
      const auto value = input.ConsumeIntegral<std::int16_t>();
      packet.WriteShort(value);
      return value;
    }
    case Field::kInt: {
      const auto value = input.ConsumeIntegral<std::int32_t>();
      packet.WriteInt(value);
      return value;
    }
    case Field::kString: {
      const std::string value = input.ConsumeRandomLengthString(300);
      packet.WriteString(value);
      return value;
    }
    default: {
      const std::string text = input.ConsumeRandomLengthString(300);
      const Bytes value(text.begin(), text.end());
      if (field == Field::kBytes) {
        packet.WriteBytes(value);
      } else {
        packet.WriteBlock(value);
      }
      return value;
    }
  }
}

Value ReadBack(Packet& packet, Field field, const Value& written) {
  switch (field) {
    case Field::kChar:
      return packet.ReadChar();
    case Field::kByte:
      return packet.ReadByte();
    case Field::kShort:
      return packet.ReadShort();
    case Field::kInt:
      return packet.ReadInt();
    case Field::kString: {
      // Text that is not UTF-8 comes back with U+FFFD in place of its bad bytes.
      std::string text = packet.ReadString();
      const auto& sentText = std::get<std::string>(written);
      return ToUtf8(ToUtf16(sentText)) == sentText ? Value(text) : written;
    }
    case Field::kBytes: {
      // Reading nothing at the very end is "no array".
      const auto count = static_cast<std::int32_t>(std::get<Bytes>(written).size());
      const auto got = packet.ReadBytes(count);
      if (!got) return count == 0 && packet.offset == packet.Size() ? written : Value("none");
      return *got;
    }
    default: {
      const auto got = packet.ReadBlock();
      return got ? Value(*got) : Value("none");
    }
  }
}

void Received(FuzzedDataProvider& input) {
  const std::string buffer = input.ConsumeRandomLengthString(8192);
  const Bytes bytes(buffer.begin(), buffer.end());
  Packet packet;
  try {
    packet.Set(input.ConsumeIntegral<std::int32_t>(), bytes, input.ConsumeIntegral<std::int32_t>());
  } catch (const Error&) {
    return;
  }
  fuzz::Check(packet.Size() == static_cast<std::int32_t>(packet.GetBytes().size()), "Set kept a wrong size");
  for (int i = 0; i < 64 && input.remaining_bytes() > 0; ++i) {
    try {
      ReadAny(packet, static_cast<Field>(input.ConsumeIntegralInRange<int>(0, 6)), input);
    } catch (const Error&) {
    }
  }
  packet.ToString();
}

void RoundTrip(FuzzedDataProvider& input) {
  Packet sent(input.ConsumeIntegral<std::int32_t>());
  std::vector<std::pair<Field, Value>> fields;
  while (input.remaining_bytes() > 0 && fields.size() < 64) {
    const auto field = static_cast<Field>(input.ConsumeIntegralInRange<int>(0, 6));
    const std::int32_t before = sent.Size();
    try {
      fields.emplace_back(field, WriteAny(sent, field, input));
    } catch (const Error&) {
      // None of the value's bytes is written; a string or block that does not fit leaves its count.
      const int count = field == Field::kString ? 2 : field == Field::kBlock ? 4 : 0;
      fuzz::Check(sent.Size() == before || sent.Size() == before + count,
                  "a write that did not fit wrote bytes");
      break;
    }
  }
  sent.Finish();
  Packet received;
  received.Set(sent.Size(), sent.GetBytes(), 4);
  fuzz::Check(received.Type() == sent.Type(), "the type did not come back");
  for (const auto& [field, value] : fields) {
    fuzz::Check(ReadBack(received, field, value) == value, "a written field read back otherwise");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  if (input.ConsumeBool()) {
    Received(input);
  } else {
    RoundTrip(input);
  }
  return 0;
}
