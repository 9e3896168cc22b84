#pragma once

#include <cstdint>

#include <string>
#include <string_view>

#include "engine/base/bytes.h"

// Digests, ciphers and byte encodings. Every function throws an Error on bad input; any thread may
// call them.
namespace wolf::codec {

// Standard Base64 with padding, no line breaks.
std::string Base64Encode(ByteView bytes);
// Accepts what Base64Encode writes, padding included; anything else is an error.
Bytes Base64Decode(std::string_view text);

// The 16-byte MD5 digest, and the same as 32 lowercase hexadecimal digits.
Bytes Md5(ByteView bytes);
std::string Md5Hex(ByteView bytes);

// AES in CBC mode with PKCS#7 padding. The key has 16, 24 or 32 bytes, the iv 16.
Bytes AesCbcEncrypt(ByteView plain, ByteView key, ByteView iv);
Bytes AesCbcDecrypt(ByteView encrypted, ByteView key, ByteView iv);

// Gzip streams (RFC 1952) at zlib's default level.
Bytes Gzip(ByteView bytes);
// Stops at the end of the first stream; a truncated or damaged one is an error, and so is one that
// unpacks to more than `maxBytes`, which is never held.
Bytes Gunzip(ByteView gzip, std::size_t maxBytes = SIZE_MAX);

// Lowercase hexadecimal digits, two per byte.
std::string Hex(ByteView bytes);
// The value of one hexadecimal digit of either case; -1 for any other character.
int HexDigit(char c);

}  // namespace wolf::codec
