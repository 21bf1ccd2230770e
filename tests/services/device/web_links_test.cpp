// Web links: which addresses reach the browser, and the argument vector they reach it with.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "services/web_links/web_address.h"
#include "services/web_links/web_links.h"

namespace tusk::test {
namespace {

// Tests the link opener with a launcher that starts no process and keeps each argument vector, so
// what would have run can be compared exactly. The address test and the log test read the log as
// well, since a refusal has to leave a line there. The last test is the exception: it uses the
// real SpawnLauncher and starts a program.
class RecordingLauncher final : public ProcessLauncher {
public:
    bool Launch(const std::vector<std::string>& argv, std::string*) override {
        launched.push_back(argv);
        return true;
    }
    std::vector<std::vector<std::string>> launched;
};

struct AddressCase {
    std::string address;
    bool opened;
};

TEST(WebLinks, OpensOnlyHttpAndHttpsAddresses_AsOneArgumentOfXdgOpen) {
    // The NUL case gives its length, 21, which is the 20 visible characters plus the NUL. Built
    // from a plain literal, the string would end before the NUL and become an address that is
    // accepted.
    const std::vector<AddressCase> cases = {
        {"https://apps.example.com/details?id=games.tuskmoor", true},
        {"http://tuskmoor.example.com/privacy", true},
        {"HTTPS://Example.com", true},
        {"https://example.com/a;rm$(x)`y`&z|w", true},  // an argument, never a command: nothing runs it
        {"https://", false},
        {"https:///path", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com/file", false},
        {"example.com", false},
        {"--help", false},
        {"-https://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--version", false},
        {std::string("https://example.com/\0x", 21), false},
        {"https://example.com/\x1b[2J", false},
        {"https://example.com/\x7f", false},
        {"", false},
        {"https://example.com/" + std::string(3000, 'a'), false},
    };
    for (const AddressCase& c : cases) {
        RecordingLauncher launcher;
        DesktopWebLinks links(launcher);
        // Called for its effect, with the result dropped: the refusal looked for below must come
        // from this case and not from an earlier one.
        log::TakeRecent();
        EXPECT_EQ(links.OpenWebAddress(c.address), c.opened) << PrintableAddress(c.address);
        if (c.opened) {
            // Stops the test here if nothing was launched, because the next line indexes the first
            // entry.
            ASSERT_EQ(launcher.launched.size(), 1u);
            EXPECT_EQ(launcher.launched[0], (std::vector<std::string>{"xdg-open", c.address}));
        } else {
            EXPECT_TRUE(launcher.launched.empty()) << PrintableAddress(c.address);
            EXPECT_NE(log::TakeRecent().find("Web link refused"), std::string::npos) << PrintableAddress(c.address);
        }
    }
}

TEST(WebLinks, RefusalLogLine_ShowsControlCharactersEscaped) {
    RecordingLauncher launcher;
    DesktopWebLinks links(launcher);
    log::TakeRecent();
    links.OpenWebAddress("file:///x\nWeb link handed to xdg-open: \"https://fake\"");
    const std::string logged = log::TakeRecent();
    // rfind from position 0 can match only at the very start, so this is a prefix check.
    EXPECT_EQ(logged.rfind("Web link refused", 0), 0u);
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << "a forged second log line must not appear";
    EXPECT_NE(logged.find("\\x0a"), std::string::npos);
}

// Launch gets bare names, so both the success and the failure depend on the PATH lookup.
TEST(SpawnLauncher, StartsAProgramFromPathAndNamesAMissingOne) {
    SpawnLauncher launcher;
    std::string whyNot;
    EXPECT_TRUE(launcher.Launch({"true"}, &whyNot)) << whyNot;
    EXPECT_FALSE(launcher.Launch({"tuskmoor-no-such-program"}, &whyNot));
    EXPECT_NE(whyNot.find("tuskmoor-no-such-program"), std::string::npos);
}

}  // namespace
}  // namespace tusk::test
