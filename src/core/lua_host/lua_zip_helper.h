#pragma once

#include <iosfwd>
#include <string>

#include "engine/base/bytes.h"

namespace wolf {

// Gzip (RFC 1952) of byte arrays: the inner layer of a script file, whose outer layer is the XOR of
// CustomCryptograph. Errors throw, and so does a stream that unpacks to more than kMaxUnpacked.
class LuaZipHelper {
 public:
  // Far above any script or data that a game unpacks; as much as one entry of a bundle may hold.
  static constexpr std::size_t kMaxUnpacked = std::size_t{128} << 20;

  static Bytes GetCompressBytes(ByteView bytes);
  static Bytes GetDecompressBytes(ByteView gzip);
  static Bytes UnZipOneFile(ByteView gzip) { return GetDecompressBytes(gzip); }
  // Copies in pieces of 4096 bytes until a read gives none.
  static void CopyStream(std::istream& in, std::ostream& out);
  // Writes the gzip stream of a whole file, without the XOR layer.
  static bool ZipFile(const std::string& fileToZip, const std::string& zipedFile);
};

}  // namespace wolf
