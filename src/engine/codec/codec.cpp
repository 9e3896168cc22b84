/*
 * Wraps OpenSSL for MD5 and AES and zlib for gzip, and does Base64 and hexadecimal by hand. AES,
 * MD5 and Gzip size their output for the largest case and cut it afterwards, while Gunzip grows it
 * piece by piece. Failures leave as an Error; the cipher context is freed by its owner, but a zlib
 * stream has to be ended by hand before the throw.
 */
#include "engine/codec/codec.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <memory>

#include "engine/base/error.h"

namespace wolf::codec {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::size_t kPiece = 4096;  // Bytes that zlib gets or gives per call.

int Base64Digit(char c) {
  const auto at = kAlphabet.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

struct CipherFree {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

const EVP_CIPHER* AesCbc(std::size_t keySize) {
  switch (keySize) {
    case 16:
      return EVP_aes_128_cbc();
    case 24:
      return EVP_aes_192_cbc();
    case 32:
      return EVP_aes_256_cbc();
    default:
      throw Error("an AES key has 16, 24 or 32 bytes, not {}", keySize);
  }
}

// Both directions run through here. Empty plain text still encrypts to one block of padding, 16
// bytes.
Bytes Aes(ByteView input, ByteView key, ByteView iv, bool encrypt) {
  if (iv.size() != 16) throw Error("an AES iv has 16 bytes, not {}", iv.size());
  const std::unique_ptr<EVP_CIPHER_CTX, CipherFree> context(EVP_CIPHER_CTX_new());
  if (!context || EVP_CipherInit_ex(context.get(), AesCbc(key.size()), nullptr, key.data(), iv.data(),
                                    encrypt ? 1 : 0) != 1)
    throw Error("the AES cipher cannot start");
  // Padding adds 1 to 16 bytes, so 32 bytes of plain text become 48; without the spare block the
  // last write would run past the end.
  Bytes output(input.size() + 16);
  std::size_t filled = 0;
  // Decryption reads its input in pieces of 1024 bytes; the cipher keeps the state between them.
  for (std::size_t at = 0; at < input.size(); at += 1024) {
    const std::size_t size = std::min<std::size_t>(1024, input.size() - at);
    int written = 0;
    if (EVP_CipherUpdate(context.get(), output.data() + filled, &written, input.data() + at,
                         static_cast<int>(size)) != 1)
      throw Error("the AES cipher failed");
    filled += written;
  }
  int written = 0;
  // When encrypting, this writes the padded last block; when decrypting, it checks the padding and
  // strips it.
  if (EVP_CipherFinal_ex(context.get(), output.data() + filled, &written) != 1)
    throw Error(encrypt ? "the AES cipher failed" : "the AES padding is wrong: wrong key, iv or data");
  output.resize(filled + written);
  return output;
}

}  // namespace

std::string Base64Encode(ByteView bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t at = 0; at < bytes.size(); at += 3) {
    const std::size_t left = bytes.size() - at;
    // Three bytes make four digits of 6 bits. The single byte 0x4D makes the group 0x4D0000, whose
    // digits are 19 and 16, and so "TQ==".
    const std::uint32_t group =
        bytes[at] << 16 | (left > 1 ? bytes[at + 1] << 8 : 0) | (left > 2 ? bytes[at + 2] : 0);
    text += kAlphabet[group >> 18 & 63];
    text += kAlphabet[group >> 12 & 63];
    text += left > 1 ? kAlphabet[group >> 6 & 63] : '=';
    text += left > 2 ? kAlphabet[group & 63] : '=';
  }
  return text;
}

Bytes Base64Decode(std::string_view text) {
  std::size_t padding = 0;
  // Takes off two signs at most; a third stays in the text and fails below, by the length or as a
  // character outside the alphabet.
  for (; padding < 2 && text.ends_with('='); ++padding) text.remove_suffix(1);
  // Whole groups of four digits, the last one padded with "=": a text cut short is never decoded to
  // fewer bytes.
  if ((text.size() + padding) % 4 != 0) throw Error("the text is no Base64: its length does not fit");
  Bytes bytes;
  bytes.reserve(text.size() * 3 / 4);
  std::uint32_t group = 0;
  int bits = 0;
  for (const char c : text) {
    const int digit = Base64Digit(c);
    if (digit < 0) throw Error("the text is no Base64: it holds '{}'", c);
    group = group << 6 | digit;
    bits += 6;
    // "TQ" holds 12 bits: 8 of them give 0x4D and 4 remain. Older bits run off the top of the
    // group, and the cast keeps the lowest 8 after the shift.
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<std::uint8_t>(group >> bits));
    }
  }
  // The leftover bits must be 0, so that a byte string has one spelling: "TR==" would otherwise
  // decode to the same byte as "TQ==".
  if ((group & ((1u << bits) - 1)) != 0) throw Error("the text is no Base64: its last digit has stray bits");
  return bytes;
}

Bytes Md5(ByteView bytes) {
  Bytes digest(EVP_MAX_MD_SIZE);
  unsigned size = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_md5(), nullptr) != 1)
    throw Error("the MD5 digest failed");
  digest.resize(size);
  return digest;
}

std::string Md5Hex(ByteView bytes) { return Hex(Md5(bytes)); }

Bytes AesCbcEncrypt(ByteView plain, ByteView key, ByteView iv) { return Aes(plain, key, iv, true); }

Bytes AesCbcDecrypt(ByteView encrypted, ByteView key, ByteView iv) { return Aes(encrypted, key, iv, false); }

Bytes Gzip(ByteView bytes) {
  z_stream stream{};
  // 15 window bits plus 16 asks for the gzip wrapper.
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw Error("gzip cannot start");
  // deflateBound gives the worst case, so one call with Z_FINISH can complete the stream.
  Bytes output(deflateBound(&stream, bytes.size()));
  stream.next_in = const_cast<Bytef*>(bytes.data());
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = output.data();
  stream.avail_out = static_cast<uInt>(output.size());
  const int result = deflate(&stream, Z_FINISH);
  output.resize(stream.total_out);
  deflateEnd(&stream);
  if (result != Z_STREAM_END) throw Error("gzip failed");
  return output;
}

Bytes Gunzip(ByteView gzip, std::size_t maxBytes) {
  z_stream stream{};
  if (inflateInit2(&stream, 15 + 16) != Z_OK) throw Error("gunzip cannot start");
  stream.next_in = const_cast<Bytef*>(gzip.data());
  stream.avail_in = static_cast<uInt>(gzip.size());
  Bytes output;
  int result = Z_OK;
  while (result == Z_OK) {
    // Adds one piece, and the resize after inflate gives back what was left unused: 5000 bytes
    // unpack as 4096, then 904.
    output.resize(output.size() + kPiece);
    stream.next_out = output.data() + output.size() - kPiece;
    stream.avail_out = kPiece;
    result = inflate(&stream, Z_NO_FLUSH);
    output.resize(output.size() - stream.avail_out);
    if (result == Z_BUF_ERROR && stream.avail_in == 0) break;  // The input ended early.
    // Checked after each piece, the last included, so the output is at most 4096 bytes over the
    // limit when this throws.
    if (output.size() > maxBytes) {
      inflateEnd(&stream);
      throw Error("the gzip stream unpacks to more than {} bytes", maxBytes);
    }
  }
  // May be null, as when the input merely ended early. The text is a constant inside zlib and
  // outlives the stream.
  const char* reason = stream.msg;
  inflateEnd(&stream);
  if (result != Z_STREAM_END)
    throw Error("the data is no intact gzip stream{}{}", reason ? ": " : "", reason ? reason : "");
  return output;
}

std::string Hex(ByteView bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (const std::uint8_t byte : bytes) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
  }
  return text;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace wolf::codec
