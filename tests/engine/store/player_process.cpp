// Test children that run as the player.
#include "tests/engine/store/player_process.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/engine/store/child_process.h"

namespace tusk::test {
namespace {

// Lets a test run code without root's rights, which would ignore the file permissions under test.
// HandToPlayer prepares a folder first, then ReportAsPlayer runs the body in a child and returns
// its text. When the tests don't run as root, both keep the current user and only the modes
// change.
constexpr uid_t kNobody = 65534;

}  // namespace

std::string ReportAsPlayer(const std::function<std::string()>& body) {
    ChildProcess child([&](int reportFd, int) {
        // The group is changed first, because after setuid the process would no longer have the
        // right to do it.
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
            return 2;
        }
        const std::string report = body();
        return write(reportFd, report.data(), report.size()) == static_cast<ssize_t>(report.size()) ? 0 : 3;
    });
    std::string report = child.Read(1 << 16);
    const int status = child.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    return report;
}

void HandToPlayer(const std::filesystem::path& folder, mode_t fileMode) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (geteuid() == 0) {
            ASSERT_EQ(chown(entry.path().c_str(), kNobody, kNobody), 0);
        }
        ASSERT_EQ(chmod(entry.path().c_str(), fileMode), 0);
    }
    if (geteuid() == 0) {
        ASSERT_EQ(chown(folder.c_str(), kNobody, kNobody), 0);
    }
    // Mode 0555 lets the folder be listed and entered, but no file can be created or removed in
    // it.
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
}

}  // namespace tusk::test
