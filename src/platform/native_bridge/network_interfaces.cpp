#include "platform/native_bridge/network_interfaces.h"

#include <fmt/core.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>
#include <memory>

namespace wolf {

std::optional<std::string> FirstPhysicalAddress(std::string_view separator) {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return std::nullopt;
  const std::unique_ptr<ifaddrs, void (*)(ifaddrs*)> owner(list, freeifaddrs);
  // The packet-family entries carry the link-layer addresses, in the system's order of interfaces.
  // Loopback comes first there and has no address of its own (all zeros), nor has a tunnel.
  for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
    if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET) continue;
    if (entry->ifa_flags & IFF_LOOPBACK) continue;
    const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
    const int length = std::min<int>(link->sll_halen, sizeof link->sll_addr);
    if (std::all_of(link->sll_addr, link->sll_addr + length, [](unsigned char byte) { return byte == 0; }))
      continue;
    std::string text;
    for (int i = 0; i < length; ++i) {
      if (i > 0) text += separator;
      text += fmt::format("{:02X}", link->sll_addr[i]);
    }
    return text;
  }
  return std::nullopt;
}

}  // namespace wolf
