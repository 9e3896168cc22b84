#pragma once

#include <optional>
#include <string>

namespace wolf {

// The physical address of the first network interface that the system lists and that has one: not
// loopback, and not all zeros. Upper-case hexadecimal pairs joined by `separator`; nothing when there
// is none or the query fails.
std::optional<std::string> FirstPhysicalAddress(std::string_view separator = {});

}  // namespace wolf
