/*
 * Packs and unpacks gzip data through the codec, in memory or from file to file, with a size limit
 * on unpacking.
 */
#include "core/lua_host/lua_zip_helper.h"

#include <istream>
#include <ostream>

#include "engine/base/files.h"
#include "engine/codec/codec.h"

namespace wolf {

Bytes LuaZipHelper::GetCompressBytes(ByteView bytes) { return codec::Gzip(bytes); }

Bytes LuaZipHelper::GetDecompressBytes(ByteView gzip) { return codec::Gunzip(gzip, kMaxUnpacked); }

// The last, short read fails but still has a count, so its bytes are written too: 5000 bytes go
// out as 4096 and 904.
void LuaZipHelper::CopyStream(std::istream& in, std::ostream& out) {
  char piece[4096];
  while (in.read(piece, sizeof piece) || in.gcount() > 0) out.write(piece, in.gcount());
}

bool LuaZipHelper::ZipFile(const std::string& fileToZip, const std::string& zipedFile) {
  // Holds the whole input and its packed form in memory.
  WriteFileAtomically(zipedFile, GetCompressBytes(ReadFile(fileToZip)));
  return true;
}

}  // namespace wolf
