#include "engine/base/data.h"

#include <gmock/gmock.h>

#include "engine/base/error.h"

namespace wolf::test {
namespace {

using namespace std::literals;

TEST(DataTest, EncodedValuesDecodeToThemselves) {
  Data value = Data::List({1.5, "den", true, Data(), Data::List()});
  value.Set("nested", Data::Table({{"a", -0.0}, {"b", std::string("\0x", 2)}})).Set("n", 3);
  const Bytes encoded = value.Encode();
  EXPECT_EQ(Data::Decode(encoded), value);
  EXPECT_EQ(Data::Decode(encoded).Encode(), encoded);
}

// Decode takes only what Encode can have written, so a bundle reads as the very value that was packed.
TEST(DataTest, DecodeRefusesWhatEncodeCannotWrite) {
  const std::pair<const char*, std::string_view> cases[] = {
      {"a nil field", "\x04\x00\x00\x00\x00\x01\x00\x00\x00\x01\x00\x00\x00\x61\x00"sv},
      {"a boolean of 2", "\x01\x02"sv},
      {"fields out of order",
       "\x04\x00\x00\x00\x00\x02\x00\x00\x00\x01\x00\x00\x00\x62\x01\x01\x01\x00\x00\x00\x61\x01\x01"sv},
      {"bytes after the end", "\x00\x00"sv},
      {"an unknown kind", "\x09"sv},
      {"a string that ends early", "\x03\x05\x00\x00\x00\x61\x62"sv},
      // Found by fuzzing: a nil field, which Set drops, then an empty name after it.
      {"a nil field among others",
       "\x04\x00\x00\x00\x00\x03\x00\x00\x00\x27\x00\x00\x00\x24\x74\x00\x00\x04\x00\x00\x00\x00\x01\x00\x00"
       "\x00\x06\x00\x00\x00\x64\x65\x70\x65\x6e\x64\x04\x01\x00\x00\x65\x00\x00\x03\x00\x00\x00\x00\x65\x04"
       "\x00\x00\x00\x00\x00\x00\x00\x00\x07\x00\x00\x00\x73\x70\x72\x69\x74\x65\x73\x04\x00\x00\x00\x00\x00"
       "\x00\x00\x00"sv},
  };
  for (const auto& [what, bytes] : cases) EXPECT_THROW(Data::Decode(AsBytes(bytes)), Error) << what;
}

}  // namespace
}  // namespace wolf::test
