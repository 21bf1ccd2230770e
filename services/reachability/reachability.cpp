// Reachability on the desktop: the interface list from getifaddrs.
#include "services/reachability/reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace tusk {

bool ConnectsToANetwork(unsigned int interfaceFlags, const sockaddr* address) {
    if (!(interfaceFlags & IFF_UP) || (interfaceFlags & IFF_LOOPBACK) || !address) return false;
    if (address->sa_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
        const uint32_t host = ntohl(v4->sin_addr.s_addr);
        return (host >> 16) != 0xa9fe && host != 0;  // 169.254/16: self-assigned; 0.0.0.0: none yet
    }
    if (address->sa_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
        const uint8_t* bytes = v6->sin6_addr.s6_addr;
        const bool linkLocal = bytes[0] == 0xfe && (bytes[1] & 0xc0) == 0x80;
        return !linkLocal && !IN6_IS_ADDR_UNSPECIFIED(&v6->sin6_addr);
    }
    return false;  // link-layer entries (AF_PACKET) carry no network address
}

NetworkReachability InterfaceReachability::InternetReachability() const {
    ifaddrs* list = nullptr;
    // A failed query says nothing either way; answering "offline" would freeze the game on a
    // machine that has a network, so it counts as reachable.
    if (getifaddrs(&list) != 0) return NetworkReachability::ReachableViaLocalAreaNetwork;
    bool connected = false;
    for (const ifaddrs* entry = list; entry && !connected; entry = entry->ifa_next)
        connected = ConnectsToANetwork(entry->ifa_flags, entry->ifa_addr);
    freeifaddrs(list);
    return connected ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

}  // namespace tusk
