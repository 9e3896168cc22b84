#pragma once

#include <string_view>
#include <vector>

namespace wolf::codec {

enum class QrEcc { kLow, kMedium, kQuartile, kHigh };

// The modules of a QR code, without a quiet zone: `size` by `size`, row 0 at the top.
struct QrModules {
  int size = 0;
  std::vector<bool> dark;  // Row by row.
  bool Dark(int column, int row) const { return dark[static_cast<std::size_t>(row) * size + column]; }
};

// The smallest code for `text`, taken as UTF-8 bytes; text beyond ASCII is marked as UTF-8 for readers.
// Throws when the text does not fit into the largest code.
QrModules EncodeQr(std::string_view text, QrEcc ecc);

}  // namespace wolf::codec
