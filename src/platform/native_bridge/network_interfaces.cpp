#include "platform/native_bridge/network_interfaces.h"

#include <fmt/core.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <sys/socket.h>

#include <memory>

namespace wolf {

std::optional<std::string> FirstPhysicalAddress(std::string_view separator) {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return std::nullopt;
  const std::unique_ptr<ifaddrs, void (*)(ifaddrs*)> owner(list, freeifaddrs);
  // The packet-family entries carry the link-layer addresses, in the system's order of interfaces.
  for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
    if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET) continue;
    const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
    std::string text;
    for (int i = 0; i < link->sll_halen && i < 8; ++i) {
      if (i > 0) text += separator;
      text += fmt::format("{:02X}", link->sll_addr[i]);
    }
    return text;
  }
  return std::nullopt;
}

}  // namespace wolf
