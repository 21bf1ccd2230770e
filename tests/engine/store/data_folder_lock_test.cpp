// Tests for the data folder lock: a second process is kept out until the holder ends.
#include "engine/store/data_folder_lock.h"

#include <fstream>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "tests/engine/store/child_process.h"
#include "tests/engine/store/player_process.h"
#include "tests/support/temp_dir.h"

namespace tusk {
namespace {

// Checks who may hold the lock on a data folder, using forked children as the second copy of the
// game. Children report over a pipe, and the parent reads the report before it waits for their
// exit. Acquire has three outcomes here: a held lock, no value when someone else has it, and a
// value that holds nothing when the folder can't be used.
TEST(DataFolderLock, Acquire_FailsWithMessage_WhenAnotherProcessHoldsIt) {
    test::TempDir dir;
    std::string whyNot;
    const auto held = DataFolderLock::Acquire(dir.Path(), &whyNot);
    ASSERT_TRUE(held && held->HoldsLock());

    test::ChildProcess child([&](int reportFd, int) {
        std::string message;
        const bool acquired = DataFolderLock::Acquire(dir.Path(), &message).has_value();
        const bool sent = write(reportFd, message.data(), message.size()) == static_cast<ssize_t>(message.size());
        // The exit code separates the failures: 1 means the lock was wrongly obtained, 2 that the
        // message wasn't fully written.
        return acquired ? 1 : sent ? 0 : 2;
    });
    // The message is shorter than 4096 bytes, so this returns once the child has ended and its
    // pipe end is closed.
    const std::string message = child.Read(4096);
    const int status = child.Wait();

    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(message, "Another copy of Tuskmoor is already running with the data folder " + dir.Path().string() + ".");
}

TEST(DataFolderLock, Acquire_Succeeds_AfterHolderExitsOrCrashes) {
    for (const bool crash : {false, true}) {
        SCOPED_TRACE(crash ? "holder killed" : "holder exits without cleaning up");
        test::TempDir dir;
        test::ChildProcess holder([&](int reportFd, int commandFd) {
            const auto lock = DataFolderLock::Acquire(dir.Path(), nullptr);
            const char held = lock && lock->HoldsLock() ? 'y' : 'n';
            if (write(reportFd, &held, 1) != 1) {
                return 3;
            }
            char ignored;
            // The loop holds the lock until the parent closes the command pipe, when read returns
            // 0. A killed holder never gets past it, so no destructor releases its lock.
            while (read(commandFd, &ignored, 1) > 0) {
            }
            return 0;
        });
        // Waiting for this byte ensures that the child has the lock before the parent tries;
        // otherwise the parent could get there first.
        ASSERT_EQ(holder.Read(1), "y");
        std::string whyNot;
        EXPECT_FALSE(DataFolderLock::Acquire(dir.Path(), &whyNot));
        EXPECT_FALSE(whyNot.empty());

        if (crash) {
            holder.Kill();
        } else {
            holder.CloseCommands();
        }
        // The child must be gone before the next Acquire, or it might still be holding the lock.
        const int status = holder.Wait();
        EXPECT_EQ(crash, WIFSIGNALED(status)) << "holder status " << status;

        const auto lock = DataFolderLock::Acquire(dir.Path(), &whyNot);
        ASSERT_TRUE(lock);
        EXPECT_TRUE(lock->HoldsLock());
    }
}

TEST(DataFolderLock, Lock_IsReleasedByDestructionNotByMove) {
    test::TempDir dir;
    auto first = DataFolderLock::Acquire(dir.Path(), nullptr);
    ASSERT_TRUE(first);
    auto moved = std::make_optional(std::move(*first));
    // Destroying the moved-from object must leave the lock with its new owner. The check that
    // follows also shows that a second Acquire is refused within a single process.
    first.reset();
    EXPECT_FALSE(DataFolderLock::Acquire(dir.Path(), nullptr));

    moved.reset();
    EXPECT_TRUE(DataFolderLock::Acquire(dir.Path(), nullptr));
}

TEST(DataFolderLock, Acquire_HoldsNothingButLetsGameStart_WhenFolderUnusable) {
    test::TempDir dir;
    std::ofstream(dir.Path() / "plain-file") << "in the way";
    std::string whyNot;
    // The path leads through a regular file, so the folder can't be created, whatever rights the
    // test runs with.
    const auto lock = DataFolderLock::Acquire(dir.Path() / "plain-file" / "data", &whyNot);
    ASSERT_TRUE(lock);
    EXPECT_FALSE(lock->HoldsLock());
    // The reason stays empty because no other copy is in the way.
    EXPECT_TRUE(whyNot.empty());
}

// A read-only folder without a lock file: the game starts unguarded, and the log gives the
// reason the file couldn't be made, not that it wasn't there.
TEST(DataFolderLock, Acquire_NamesTheRealCause_WhenFolderReadOnly) {
    test::TempDir dir;
    // The parent folder must be open to other users, since the child may run under another account
    // and has to reach "data" inside it.
    ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
    std::filesystem::create_directories(dir.Path() / "data");
    test::HandToPlayer(dir.Path() / "data", 0644);

    const std::string report = test::ReportAsPlayer([&] {
        // What was logged earlier is taken and dropped, so the report covers this Acquire.
        log::TakeRecent();
        const auto lock = DataFolderLock::Acquire(dir.Path() / "data", nullptr);
        return std::to_string(lock.has_value()) + std::to_string(lock && lock->HoldsLock()) + " " + log::TakeRecent();
    });

    // The two flags print as digits: 1 for a returned value, 0 for no lock held.
    EXPECT_EQ(report.substr(0, 3), "10 ") << report;
    EXPECT_NE(report.find("can't be locked against a second copy of the game (Permission denied)"), std::string::npos)
        << report;
}

}  // namespace
}  // namespace tusk
