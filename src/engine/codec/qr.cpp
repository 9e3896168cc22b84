/*
 * Turns text into the grid of a QR code: Segments picks the encoding, Level translates the error
 * correction, qrcodegen builds the code, and EncodeQr copies its modules row by row, as
 * QrModules::Dark indexes them.
 */
#include "engine/codec/qr.h"

#include <qrcodegen/qrcodegen.hpp>

#include <algorithm>

#include "engine/base/error.h"

namespace wolf::codec {
namespace {

constexpr long kUtf8Eci = 26;  // The ECI designator of UTF-8.

qrcodegen::QrCode::Ecc Level(QrEcc ecc) {
  using Ecc = qrcodegen::QrCode::Ecc;
  switch (ecc) {
    case QrEcc::kLow:
      return Ecc::LOW;
    case QrEcc::kMedium:
      return Ecc::MEDIUM;
    case QrEcc::kQuartile:
      return Ecc::QUARTILE;
    case QrEcc::kHigh:
      return Ecc::HIGH;
  }
  return Ecc::MEDIUM;
}

std::vector<qrcodegen::QrSegment> Segments(std::string_view text) {
  using qrcodegen::QrSegment;
  // A zero character counts as not ASCII here: makeSegments takes a C string and would stop at it,
  // while makeBytes keeps the full length.
  const bool ascii =
      std::ranges::all_of(text, [](char c) { return c > 0 && static_cast<unsigned char>(c) < 0x80; });
  if (ascii) return QrSegment::makeSegments(std::string(text).c_str());  // Picks digit and letter modes.
  return {QrSegment::makeEci(kUtf8Eci),
          QrSegment::makeBytes(std::vector<std::uint8_t>(text.begin(), text.end()))};
}

}  // namespace

QrModules EncodeQr(std::string_view text, QrEcc ecc) {
  try {
    // The -1 lets the library choose the mask; false keeps the requested error correction even
    // where the same size has room for a higher one.
    const auto code =
        qrcodegen::QrCode::encodeSegments(Segments(text), Level(ecc), qrcodegen::QrCode::MIN_VERSION,
                                          qrcodegen::QrCode::MAX_VERSION, -1, false);
    QrModules modules{.size = code.getSize()};
    modules.dark.reserve(static_cast<std::size_t>(modules.size) * modules.size);
    for (int row = 0; row < modules.size; ++row) {
      for (int column = 0; column < modules.size; ++column)
        modules.dark.push_back(code.getModule(column, row));
    }
    return modules;
  } catch (const qrcodegen::data_too_long&) {
    throw Error("{} bytes of text do not fit into a QR code", text.size());
  }
}

}  // namespace wolf::codec
