#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/bytes.h"

namespace wolf {

// A tree of plain values: what content files evaluate to and bundles store. Like a Lua table, a Data
// table has both a list of items and named fields. Strings may hold any bytes.
class Data {
 public:
  enum class Kind : std::uint8_t { kNil, kBool, kNumber, kString, kTable };
  using Field = std::pair<std::string, Data>;
  static constexpr int kMaxDepth = 128;

  Data() = default;
  template <class T>
  requires std::is_arithmetic_v<T> Data(T value)
      : kind_(std::same_as<T, bool> ? Kind::kBool : Kind::kNumber), number_(static_cast<double>(value)) {}
  Data(std::string text) : kind_(Kind::kString), string_(std::move(text)) {}
  Data(std::string_view text) : Data(std::string(text)) {}
  Data(const char* text) : Data(std::string(text)) {}
  static Data List(std::vector<Data> items = {});
  static Data Table(std::vector<Field> fields = {});

  Kind kind() const { return kind_; }
  bool isNil() const { return kind_ == Kind::kNil; }
  bool isNumber() const { return kind_ == Kind::kNumber; }
  bool isString() const { return kind_ == Kind::kString; }
  bool isTable() const { return kind_ == Kind::kTable; }

  // Each throws when the value is of another kind.
  bool AsBool() const;
  double AsNumber() const;
  const std::string& AsString() const;
  const std::vector<Data>& items() const;
  const std::vector<Field>& fields() const;  // Sorted by name.

  double NumberOr(double fallback) const { return isNil() ? fallback : AsNumber(); }
  // Nil when there is no such field.
  const Data& operator[](std::string_view name) const;
  // These turn nil into a table. Setting a field to nil removes it.
  Data& Set(std::string_view name, Data value);
  Data& Add(Data item);

  Bytes Encode() const;
  // Throws on anything that Encode cannot have written.
  static Data Decode(ByteView bytes);

  bool operator==(const Data&) const = default;

 private:
  void Expect(Kind kind) const;

  Kind kind_ = Kind::kNil;
  double number_ = 0;
  std::string string_;
  std::vector<Data> items_;
  std::vector<Field> fields_;
};

}  // namespace wolf
