// Reachability: whether the device has a network, as the operating system says; no traffic is sent.
#pragma once

#include <cstdint>

struct sockaddr;

namespace tusk {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Reachability {
public:
    virtual ~Reachability() = default;
    virtual NetworkReachability InternetReachability() const = 0;
};

// The desktop's answer: reachable through the local network while any interface other than loopback is
// up with an address, as a phone's "network available" flag; a desktop has no carrier network.
class InterfaceReachability final : public Reachability {
public:
    NetworkReachability InternetReachability() const override;
};

// One interface as getifaddrs lists it: does it connect the machine? Up, not loopback, and an IPv4 or
// IPv6 address that is not self-assigned link-local (169.254/16, fe80::/10), which a machine gives
// itself when no network answered.
bool ConnectsToANetwork(unsigned int interfaceFlags, const sockaddr* address);

}  // namespace tusk
