// Reachability: which interfaces count as a network.
#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/reachability/reachability.h"

namespace tusk::test {
namespace {

struct InterfaceCase {
    const char* what;
    unsigned int flags;
    int family;  // AF_UNSPEC: no address
    const char* address;
    bool connects;
};

TEST(Reachability, AnUpInterfaceOtherThanLoopbackWithARealAddressConnects) {
    const std::vector<InterfaceCase> cases = {
        {"wired, IPv4", IFF_UP | IFF_RUNNING, AF_INET, "192.0.2.2", true},
        {"wired, IPv6", IFF_UP, AF_INET6, "2001:db8::2", true},
        {"loopback", IFF_UP | IFF_LOOPBACK, AF_INET, "127.0.0.1", false},
        {"loopback, IPv6", IFF_UP | IFF_LOOPBACK, AF_INET6, "::1", false},
        {"down", IFF_RUNNING, AF_INET, "192.0.2.2", false},
        {"self-assigned IPv4", IFF_UP, AF_INET, "169.254.10.20", false},
        {"link-local IPv6 only", IFF_UP, AF_INET6, "fe80::1", false},
        {"no address", IFF_UP, AF_UNSPEC, nullptr, false},
    };
    for (const InterfaceCase& c : cases) {
        sockaddr_in v4{};
        sockaddr_in6 v6{};
        const sockaddr* address = nullptr;
        if (c.family == AF_INET) {
            v4.sin_family = AF_INET;
            ASSERT_EQ(inet_pton(AF_INET, c.address, &v4.sin_addr), 1);
            address = reinterpret_cast<const sockaddr*>(&v4);
        } else if (c.family == AF_INET6) {
            v6.sin6_family = AF_INET6;
            ASSERT_EQ(inet_pton(AF_INET6, c.address, &v6.sin6_addr), 1);
            address = reinterpret_cast<const sockaddr*>(&v6);
        }
        EXPECT_EQ(ConnectsToANetwork(c.flags, address), c.connects) << c.what;
    }
}

}  // namespace
}  // namespace tusk::test
