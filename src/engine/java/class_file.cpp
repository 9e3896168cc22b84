/*
 * Serializes a class description into the bytes of a Java class file. ClassFile::Build writes
 * everything after the constant pool into one Writer, while a ConstantPool hands out the indices
 * those bytes refer to, and then joins header, pool and body in the order the format demands. The
 * pool is complete only when the last member has been written, so its count and bytes are taken
 * last.
 */
#include "engine/java/class_file.h"

#include <map>

#include "engine/base/error.h"

namespace wolf::java {
namespace {

constexpr std::uint8_t kUtf8Tag = 1;
constexpr std::uint8_t kClassTag = 7;

// Class files are big-endian.
class Writer {
 public:
  void U1(std::uint8_t value) { bytes.push_back(value); }
  void U2(std::uint16_t value) {
    U1(static_cast<std::uint8_t>(value >> 8));
    U1(static_cast<std::uint8_t>(value));
  }
  void U4(std::uint32_t value) {
    U2(static_cast<std::uint16_t>(value >> 16));
    U2(static_cast<std::uint16_t>(value));
  }
  Bytes bytes;
};

// The constant pool, each entry once. Index 0 is unused by the format.
class ConstantPool {
 public:
  std::uint16_t Utf8(const std::string& text) {
    // Our names are ASCII, for which modified UTF-8 is plain ASCII.
    for (const char c : text) {
      // U+0000 is refused too, since modified UTF-8 writes it as two bytes, not as a plain zero
      // byte.
      if (static_cast<unsigned char>(c) >= 0x80 || c == 0) throw Error("'{}' is no plain Java name", text);
    }
    return Entry(kUtf8Tag, text, [&](Writer& out) {
      out.U2(static_cast<std::uint16_t>(text.size()));
      out.bytes.insert(out.bytes.end(), text.begin(), text.end());
    });
  }
  std::uint16_t Class(const std::string& name) {
    // The name goes in first: Entry fixes an index before its writer runs, so adding the name from
    // inside the lambda would mix the two entries' bytes and numbers. In a fresh pool the name
    // gets 1 and the class 2.
    const std::uint16_t nameIndex = Utf8(name);
    return Entry(kClassTag, name, [&](Writer& out) { out.U2(nameIndex); });
  }
  // One more than the number of entries, which is how the format counts the pool.
  std::uint16_t count() const { return next_; }
  const Bytes& bytes() const { return out_.bytes; }

 private:
  template <class Write>
  std::uint16_t Entry(std::uint8_t tag, const std::string& key, Write write) {
    // The tag belongs to the key, as the same text can be both a Utf8 and a Class entry.
    const auto [at, added] = indices_.try_emplace({tag, key}, next_);
    if (!added) return at->second;
    out_.U1(tag);
    write(out_);
    return next_++;
  }

  std::map<std::pair<std::uint8_t, std::string>, std::uint16_t> indices_;
  std::uint16_t next_ = 1;
  Writer out_;
};

}  // namespace

Bytes ClassFile::Build() const {
  ConstantPool pool;
  const std::uint16_t thisClass = pool.Class(name);
  const std::uint16_t superClass = pool.Class(superName);
  std::vector<std::uint16_t> interfaceIndices;
  interfaceIndices.reserve(interfaces.size());
  for (const std::string& interface : interfaces) interfaceIndices.push_back(pool.Class(interface));

  Writer body;
  const auto writeMembers = [&](const std::vector<Member>& members) {
    body.U2(static_cast<std::uint16_t>(members.size()));
    for (const Member& member : members) {
      body.U2(member.access);
      body.U2(pool.Utf8(member.name));
      body.U2(pool.Utf8(member.descriptor));
      body.U2(0);  // No attributes: fields have no constant value, native methods no code.
    }
  };
  body.U2(kPublic | kFinal | kSuper);
  body.U2(thisClass);
  body.U2(superClass);
  body.U2(static_cast<std::uint16_t>(interfaceIndices.size()));
  for (const std::uint16_t index : interfaceIndices) body.U2(index);
  writeMembers(fields);
  for (const Member& method : methods) {
    if (!(method.access & kNative)) throw Error("{}.{} has no code and must be native", name, method.name);
  }
  writeMembers(methods);
  body.U2(0);  // No class attributes.

  Writer file;
  file.U4(0xCAFEBABE);
  file.U2(0);   // Minor version.
  file.U2(52);  // Major version: Java 8.
  file.U2(pool.count());
  file.bytes.insert(file.bytes.end(), pool.bytes().begin(), pool.bytes().end());
  file.bytes.insert(file.bytes.end(), body.bytes.begin(), body.bytes.end());
  return file.bytes;
}

}  // namespace wolf::java
