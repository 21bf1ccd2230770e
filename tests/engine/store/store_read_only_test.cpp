// Tests for a store the player may not write: a read-only data folder, with the file alone,
// with a log left by a kill, or with a damaged file.
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/store/progress_store.h"
#include "tests/engine/store/child_process.h"
#include "tests/engine/store/player_process.h"
#include "tests/engine/store/store_files_fixture.h"
#include "tests/support/temp_dir.h"

namespace tusk {
namespace {

namespace fs = std::filesystem;
using test::CountLines;
using test::HandToPlayer;
using test::ReportAsPlayer;
using test::ReadFile;

// Prepares a data folder in one process, takes away the right to write to it, and then opens the
// store as the player in another. The player's side returns its findings as text, and the test
// compares them with the values written before. The folder's names, sizes and database bytes are
// recorded between the two steps and must be the same at the end.
std::string Listing(const fs::path& folder) {
    std::string listing;
    for (const auto& entry : fs::directory_iterator(folder)) {
        listing += entry.path().filename().string() + "=" + std::to_string(ReadFile(entry.path()).size()) + "\n";
    }
    return listing;
}

TEST(StoreReadOnly, Open_PlaysWithStoredValuesInMemory_WhenFolderReadOnly) {
    struct Case {
        const char* name;
        mode_t fileMode;
        bool killed;  // The last session was killed and left its writes in the log.
        bool damaged;
    };
    const Case cases[] = {
        {"a read-only file", 0444, false, false},
        {"a writable file", 0644, false, false},
        {"a log left by a kill", 0644, true, false},
        {"a damaged file", 0444, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        // The player may be another user than the one who made the folder, and needs to pass
        // through it to reach the data.
        ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
        const fs::path data = dir.Path() / "data";
        {
            // The first session runs in a child so that it can be killed with its store still
            // open, which leaves the log behind.
            test::ChildProcess game([&](int reportFd, int) {
                const auto store = ProgressStore::Open(data);
                store->SetInt("TotalCoins", 500);
                store->SetString("LastClaimDate", "2026-12-24");
                // The first two values go into the database file here. The level set next is in
                // the log alone, so the killed case finds it only by reading the log.
                store->Checkpoint();
                store->SetInt("Mode1LevelUnlocked", 7);
                if (c.killed) {
                    // The byte tells the parent that all values are written. pause then keeps the
                    // store open, since returning would close it and remove the log.
                    return write(reportFd, "y", 1) == 1 ? pause() : 3;
                }
                return 0;
            });
            if (c.killed) {
                ASSERT_EQ(game.Read(1), "y");
                game.Kill();
            }
            game.Wait();
        }
        // Confirms the setup: a store closed in the normal way removes its log, a killed one
        // doesn't.
        ASSERT_EQ(fs::exists(data / "progress.db-wal"), c.killed);
        if (c.damaged) {
            // SQLite keeps the page size at this place in the file's header, and the new value
            // isn't a power of two as it has to be. The stored values are expected all the same.
            test::OverwriteAt(data / "progress.db", 16, "\x12\x34");
        }
        HandToPlayer(data, c.fileMode);
        const std::string before = Listing(data);
        const std::string bytes = ReadFile(data / "progress.db");

        // The body runs in a forked child, so its log lines and store are out of the parent's
        // reach and everything to be checked travels in the returned string.
        const std::string report = ReportAsPlayer([&] {
            log::TakeRecent();
            // The developer log's own folder is on the same read-only disk.
            log::OpenFile(data / "state");
            const auto store = ProgressStore::Open(data);
            std::string seen = std::to_string(store->IsPersistent()) + " " + std::to_string(store->GetInt("TotalCoins")) +
                               " " + std::to_string(store->GetInt("Mode1LevelUnlocked")) + " " +
                               store->GetString("LastClaimDate");
            // Writing must still work for the session: 600 is read back here, while the file keeps
            // its 500.
            store->SetInt("TotalCoins", 600);
            seen += " " + std::to_string(store->GetInt("TotalCoins")) + "\n";
            return seen + log::TakeRecent();
        });

        // The leading 0 is IsPersistent. Then come the three stored values and the coins after the
        // new write.
        EXPECT_EQ(report.substr(0, report.find('\n')), "0 500 7 2026-12-24 600") << report;
        EXPECT_EQ(CountLines(report, "Progress will not be saved: " + data.string() + " can't be written (Permission denied)"),
                  1)
            << report;
        EXPECT_EQ(CountLines(report, "Log file in " + (data / "state").string() +
                                         " could not be opened (Permission denied)"),
                  1)
            << report;
        EXPECT_EQ(CountLines(report, "No such file"), 0) << report;
        // Nothing may be added, not even an empty log or a file moved aside.
        EXPECT_EQ(Listing(data), before);
        EXPECT_EQ(ReadFile(data / "progress.db"), bytes);
    }
}

}  // namespace
}  // namespace tusk
