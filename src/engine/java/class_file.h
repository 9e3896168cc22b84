#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/bytes.h"

namespace wolf::java {

// A Java class file with fields and native methods only: what the engine defines in the Java machine
// to receive calls. Without bytecode there is nothing to verify, so version 52 (Java 8) serves all.
struct ClassFile {
  enum Access : std::uint16_t {
    kPublic = 0x0001,
    kPrivate = 0x0002,
    kStatic = 0x0008,
    kFinal = 0x0010,
    kSuper = 0x0020,
    kNative = 0x0100,
  };
  struct Member {
    std::uint16_t access;
    std::string name;
    std::string descriptor;  // As "J" or "(Ljava/lang/String;)V".
  };

  std::string name;  // With slashes: "wolfpack/Engine".
  std::string superName = "java/lang/Object";
  std::vector<std::string> interfaces;
  std::vector<Member> fields;
  std::vector<Member> methods;  // Each must be native.

  Bytes Build() const;
};

}  // namespace wolf::java
