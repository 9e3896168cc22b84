/*
 * Holds a tree of values and turns it into bytes and back. Encode walks the tree depth first,
 * writing a kind byte and then the content, with a count before each list and a length before each
 * text. Decode reads the same layout through Decoder, which limits depth and number of values. Set
 * keeps the fields sorted by name, which lookup needs for its binary search and Decode demands of
 * its input.
 */
#include "engine/base/data.h"

#include <algorithm>
#include <bit>

#include "engine/base/error.h"

namespace wolf {
namespace {

// In the order of Data::Kind, because Expect uses the kind as the index.
constexpr const char* kKindNames[] = {"nil", "a boolean", "a number", "a string", "a table"};
constexpr std::size_t kMaxValues = 2'000'000;

// Lowest byte first, whatever the machine's own order: 258 in 4 bytes is 2, 1, 0, 0.
void PutInteger(Bytes& out, std::uint64_t value, int size) {
  for (int i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutString(Bytes& out, std::string_view text) {
  PutInteger(out, text.size(), 4);
  out.insert(out.end(), text.begin(), text.end());
}

void Put(Bytes& out, const Data& data) {
  // The enum's numeric value is part of the format, so reordering Data::Kind would change what
  // stored bytes mean.
  out.push_back(static_cast<std::uint8_t>(data.kind()));
  switch (data.kind()) {
    case Data::Kind::kNil:
      return;
    case Data::Kind::kBool:
      return out.push_back(data.AsBool());
    case Data::Kind::kNumber:
      // Copying the bits brings the number back exactly, negative zero included.
      return PutInteger(out, std::bit_cast<std::uint64_t>(data.AsNumber()), 8);
    case Data::Kind::kString:
      return PutString(out, data.AsString());
    case Data::Kind::kTable:
      PutInteger(out, data.items().size(), 4);
      for (const Data& item : data.items()) Put(out, item);
      PutInteger(out, data.fields().size(), 4);
      for (const auto& [name, value] : data.fields()) {
        PutString(out, name);
        Put(out, value);
      }
  }
}

// Reads from a view of the caller's bytes, which must outlive it. Take is the one place that
// consumes them, so its check covers every read.
class Decoder {
 public:
  explicit Decoder(ByteView bytes) : rest_(bytes) {}
  bool finished() const { return rest_.empty(); }

  Data Value(int depth) { return ValueOf(NextKind(depth), depth); }

 private:
  // Counts the value that follows against the limits, and reads its kind.
  Data::Kind NextKind(int depth) {
    // The outermost value has depth 0. The depth limit also bounds the recursion, so that deep
    // nesting cannot use up the stack.
    if (depth > Data::kMaxDepth || ++values_ > kMaxValues) throw Error("the data is too large");
    return static_cast<Data::Kind>(Integer(1));
  }

  Data ValueOf(Data::Kind kind, int depth) {
    switch (kind) {
      case Data::Kind::kNil:
        return {};
      case Data::Kind::kBool:
        return Integer(1) != 0;
      case Data::Kind::kNumber:
        return Number();
      case Data::Kind::kString:
        return String();
      case Data::Kind::kTable:
        return Table(depth);
    }
    // Kind bytes of 5 and above match no case and end here.
    throw Error("the data holds a value of an unknown kind");
  }

  ByteView Take(std::size_t count) {
    if (count > rest_.size()) throw Error("the data ends early");
    const ByteView taken = rest_.first(count);
    rest_ = rest_.subspan(count);
    return taken;
  }

  std::uint64_t Integer(int size) {
    std::uint64_t value = 0;
    const ByteView bytes = Take(size);
    for (int i = 0; i < size; ++i) value |= std::uint64_t{bytes[i]} << (8 * i);
    return value;
  }

  double Number() { return std::bit_cast<double>(Integer(8)); }
  // The text is a view into the input; it is copied when a Data or a field name is made from it.
  std::string_view String() { return AsText(Take(Integer(4))); }

  Data Table(int depth) {
    // Meshes come as long lists of numbers: growing such a list one value at a time moved each value
    // many times. Every value takes at least a byte, so the room is bounded by what is left to read.
    std::vector<Data> items;
    auto count = Integer(4);
    items.reserve(std::min<std::size_t>(count, rest_.size()));
    for (; count > 0; --count) {
      // Numbers and texts are made in their place: a value moved in costs a copy and a destruction.
      switch (const Data::Kind kind = NextKind(depth + 1)) {
        case Data::Kind::kNumber:
          items.emplace_back(Number());
          break;
        case Data::Kind::kString:
          items.emplace_back(String());
          break;
        default:
          items.push_back(ValueOf(kind, depth + 1));
      }
    }
    Data table = Data::List(std::move(items));
    for (auto count = Integer(4); count > 0; --count) {
      const std::string_view name = String();
      // Names must rise strictly, so a repeated name fails too. This also means that Set adds at
      // the end and moves no earlier field.
      if (!table.fields().empty() && name <= table.fields().back().first)
        throw Error("the data is out of order");
      table.Set(name, Value(depth + 1));
    }
    return table;
  }

  ByteView rest_;
  std::size_t values_ = 0;
};

// A template so that it serves both constant and changeable fields. They must be sorted by name.
template <class Fields>
auto LowerBound(Fields& fields, std::string_view name) {
  return std::ranges::lower_bound(fields, name, std::less<>(), &Data::Field::first);
}

}  // namespace

Data Data::List(std::vector<Data> items) {
  Data list;
  list.kind_ = Kind::kTable;
  list.items_ = std::move(items);
  return list;
}

Data Data::Table(std::vector<Field> fields) {
  Data table = List();
  // Going through Set lets the fields come in any order; of two with the same name the later wins,
  // and a nil value removes the name.
  for (auto& [name, value] : fields) table.Set(name, std::move(value));
  return table;
}

void Data::Expect(Kind kind) const {
  if (kind_ == kind) return;
  throw Error("expected {}, got {}", kKindNames[static_cast<int>(kind)], kKindNames[static_cast<int>(kind_)]);
}

bool Data::AsBool() const {
  Expect(Kind::kBool);
  // The constructor stores a boolean as 0 or 1 in `number_`.
  return number_ != 0;
}

double Data::AsNumber() const {
  Expect(Kind::kNumber);
  return number_;
}

const std::string& Data::AsString() const {
  Expect(Kind::kString);
  return string_;
}

const std::vector<Data>& Data::items() const {
  Expect(Kind::kTable);
  return items_;
}

const std::vector<Data::Field>& Data::fields() const {
  Expect(Kind::kTable);
  return fields_;
}

// Does not check the kind: a value that is no table has no fields and gives nil. Lookups can
// therefore be chained through missing fields, as in data["a"]["b"]. The shared nil is static, so
// the reference stays valid.
const Data& Data::operator[](std::string_view name) const {
  static const Data nil;
  const auto found = LowerBound(fields_, name);
  return found != fields_.end() && found->first == name ? found->second : nil;
}

Data& Data::Set(std::string_view name, Data value) {
  if (isNil()) kind_ = Kind::kTable;
  Expect(Kind::kTable);
  auto at = LowerBound(fields_, name);
  // Erasing returns the position of the next field, which is where the new value must go to keep
  // the order.
  if (at != fields_.end() && at->first == name) at = fields_.erase(at);
  if (!value.isNil()) fields_.emplace(at, std::string(name), std::move(value));
  return *this;
}

Data& Data::Add(Data item) {
  if (isNil()) kind_ = Kind::kTable;
  Expect(Kind::kTable);
  items_.push_back(std::move(item));
  return *this;
}

Bytes Data::Encode() const {
  Bytes out;
  Put(out, *this);
  return out;
}

Data Data::Decode(ByteView bytes) {
  Decoder decoder(bytes);
  Data data = decoder.Value(0);
  // Bytes left over mean that the input is not one encoded value.
  if (!decoder.finished()) throw Error("the data goes on after its end");
  return data;
}

}  // namespace wolf
