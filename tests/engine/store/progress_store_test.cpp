// Tests for the progress store: values, persistence, recovery from bad files, failed writes
// and durability when the game is killed.
#include "engine/store/progress_store.h"

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "tests/engine/store/child_process.h"
#include "tests/engine/store/store_files_fixture.h"
#include "tests/support/temp_dir.h"

namespace tusk {
namespace {

namespace fs = std::filesystem;

using test::AsideFiles;
using test::CountLines;
using test::ReadFile;
using test::WriteFile;

// Drives ProgressStore through its public calls and judges it by what later reads return, which
// files lie in the data folder and which lines the log gathered. The log is shared state: a test
// calls log::TakeRecent just before the step it checks, to drop older lines, and again afterwards
// to collect the new ones. A store keeps hold of its file while it lives, so tests close one
// store, by reset or by letting a temporary end, before they reopen the file to see what was
// saved. The last test writes from a child process, so that the writer can be killed without
// ending the test.
TEST(ProgressStore, Get_ReturnsDefault_WhenKeyAbsent) {
    const auto store = ProgressStore::InMemory();
    EXPECT_EQ(store->GetInt("missing"), 0);
    EXPECT_EQ(store->GetInt("missing", 7), 7);
    EXPECT_EQ(store->GetString("missing"), "");
    EXPECT_EQ(store->GetString("missing", "fallback"), "fallback");
    EXPECT_FALSE(store->HasKey("missing"));
    EXPECT_FALSE(store->IsPersistent());
}

// Case sensitivity, type replacement and reads of the other type, checked in memory, on
// disk, and after reopening the file (where SQLite's own key comparison and value types
// decide).
TEST(ProgressStore, ReadsMatchWrites_InMemoryOnDiskAndReopened) {
    // The order matters, because later writes replace earlier ones to the same key: "swapped" must
    // end up as text, "flipped" as INT_MIN and "rewritten" as 2.
    const auto writeAll = [](ProgressStore& store) {
        store.SetInt("Coins", 150);
        store.SetInt("coins", -7);
        // Quotes and multi-byte UTF-8 characters must come back byte for byte, so neither SQL
        // quoting nor text conversion may alter them.
        store.SetString("Name", "\xc3\x98rjan \"the\" \xf0\x9f\xa6\xa3");
        store.SetInt("swapped", 3);
        store.SetString("swapped", "now text");
        store.SetString("flipped", "was text");
        store.SetInt("flipped", INT_MIN);
        store.SetInt("max", INT_MAX);
        // An empty string is a stored value, not an absent key: HasKey must be true and the read
        // must give "" instead of the default.
        store.SetString("empty", "");
        store.SetInt("rewritten", 1);
        store.SetInt("rewritten", 2);
    };
    struct Case {
        const char* key;
        bool has;
        int asInt;  // Read with default -1.
        const char* asString;  // Read with default "<none>".
    };
    // "COINS" is never written. It would be found if keys were compared without regard to case.
    const Case cases[] = {
        {"Coins", true, 150, "<none>"},
        {"coins", true, -7, "<none>"},
        {"COINS", false, -1, "<none>"},
        {"Name", true, -1, "\xc3\x98rjan \"the\" \xf0\x9f\xa6\xa3"},
        {"swapped", true, -1, "now text"},
        {"flipped", true, INT_MIN, "<none>"},
        {"max", true, INT_MAX, "<none>"},
        {"empty", true, -1, ""},
        {"rewritten", true, 2, "<none>"},
    };
    const auto checkAll = [&](const ProgressStore& store, const char* stage) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(stage) + ", key " + c.key);
            EXPECT_EQ(store.HasKey(c.key), c.has);
            EXPECT_EQ(store.GetInt(c.key, -1), c.asInt);
            EXPECT_EQ(store.GetString(c.key, "<none>"), c.asString);
        }
    };

    auto inMemory = ProgressStore::InMemory();
    writeAll(*inMemory);
    checkAll(*inMemory, "in memory");

    test::TempDir dir;
    auto onDisk = ProgressStore::Open(dir.Path() / "data");
    ASSERT_TRUE(onDisk->IsPersistent());
    writeAll(*onDisk);
    checkAll(*onDisk, "on disk");
    // The file must be released first, as a store that finds it held by another one runs in memory
    // and would fail the next assertion.
    onDisk.reset();

    const auto reopened = ProgressStore::Open(dir.Path() / "data");
    ASSERT_TRUE(reopened->IsPersistent());
    checkAll(*reopened, "reopened");
}

TEST(ProgressStore, Open_MovesFileAsideAndStartsFresh_WhenFileCorrupt) {
    struct Case {
        const char* name;
        // Runs before the data folder exists, so it has to create the folder as well as the
        // damage.
        std::function<void(const fs::path& dataDir)> spoil;
    };
    const std::string garbage = "these bytes are not an SQLite database, whatever the name says\n";
    const Case cases[] = {
        {"garbage bytes", [&](const fs::path& dataDir) {
             fs::create_directories(dataDir);
             WriteFile(dataDir / "progress.db", garbage);
         }},
        {"a folder in its place",
         [](const fs::path& dataDir) { fs::create_directories(dataDir / "progress.db"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const fs::path dataDir = dir.Path() / "data";
        c.spoil(dataDir);
        // ReadFile gives "" for anything but a regular file, so the comparison below checks real
        // bytes for the garbage case, while the folder case rests on the count of moved entries.
        const std::string spoiled = ReadFile(dataDir / "progress.db");
        log::TakeRecent();

        auto store = ProgressStore::Open(dataDir);

        const std::vector<std::string> aside = AsideFiles(dataDir);
        // This has to stop the test when it fails, because aside[0] is used below.
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadFile(dataDir / aside[0]), spoiled);
        const std::string logged = log::TakeRecent();
        EXPECT_EQ(CountLines(logged, (dataDir / "progress.db").string() + " could not be read"), 1) << logged;
        // The player can only find the old file if the log names where it went, so the new path
        // must appear too.
        EXPECT_EQ(CountLines(logged, (dataDir / aside[0]).string()), 1) << logged;

        ASSERT_TRUE(store->IsPersistent());
        // The replacement must start empty and yet be a working database, which the write and the
        // reopening below prove.
        EXPECT_FALSE(store->HasKey("key0"));
        store->SetInt("fresh", 42);
        store.reset();
        EXPECT_EQ(ProgressStore::Open(dataDir)->GetInt("fresh"), 42);
    }
}

// The two moves are likely to happen within a second, so the digits in the aside names may be
// equal. The second file then needs the number that AsideFiles accepts at the end, or it would
// replace the first.
TEST(ProgressStore, Open_KeepsEveryCorruptFile_WhenCorruptAgain) {
    test::TempDir dir;
    for (const char* content : {"first bad file", "second bad file"}) {
        // In the second round this overwrites the healthy database that the first round's Open
        // left there.
        WriteFile(dir.Path() / "progress.db", content);
        ASSERT_TRUE(ProgressStore::Open(dir.Path())->IsPersistent());
    }
    std::vector<std::string> contents;
    for (const std::string& file : AsideFiles(dir.Path())) {
        contents.push_back(ReadFile(dir.Path() / file));
    }
    // A directory lists its entries in no particular order, so the contents are sorted before they
    // are compared.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first bad file", "second bad file"}));
}

TEST(ProgressStore, Open_RunsInMemory_WhenFolderUnusable) {
    test::TempDir dir;
    WriteFile(dir.Path() / "plain-file", "in the way");
    // /proc/self exists but takes no new files, even for root.
    for (const fs::path& dataDir : {dir.Path() / "plain-file" / "data", fs::path("/proc/self")}) {
        SCOPED_TRACE(dataDir.string());
        log::TakeRecent();
        const auto store = ProgressStore::Open(dataDir);
        EXPECT_FALSE(store->IsPersistent());
        const std::string logged = log::TakeRecent();
        EXPECT_EQ(CountLines(logged, "Progress will not be saved"), 1) << logged;
        EXPECT_EQ(CountLines(logged, dataDir.string()), 1) << logged;
        // Without a file the store must still serve the running game, so a value set now can be
        // read back.
        store->SetInt("coins", 9);
        EXPECT_EQ(store->GetInt("coins"), 9);
    }
}

// What a second copy of the game would meet if it got past the data folder lock.
TEST(ProgressStore, Open_RunsInMemoryAndLeavesFileAlone_WhenAnotherStoreHasIt) {
    test::TempDir dir;
    // The temporary store closes at the end of this statement, so the value is on disk and the
    // file is free when the next store opens it.
    ProgressStore::Open(dir.Path())->SetInt("coins", 5);
    auto first = ProgressStore::Open(dir.Path());
    log::TakeRecent();

    auto second = ProgressStore::Open(dir.Path());

    EXPECT_FALSE(second->IsPersistent());
    EXPECT_EQ(CountLines(log::TakeRecent(), "Progress will not be saved"), 1);
    // The file is healthy and merely in use. Treating that as corruption would move it away from
    // under the first store.
    EXPECT_TRUE(AsideFiles(dir.Path()).empty());
    // This value stays in the second store's memory. If it reached the file, the reopened store
    // would read 99 instead of 5.
    second->SetInt("coins", 99);
    // The first store must still be able to write, so the second one's attempt to open the file
    // may not leave a lock behind.
    first->SetInt("gems", 2);
    EXPECT_EQ(CountLines(log::TakeRecent(), "could not be saved"), 0);
    second.reset();
    first.reset();
    const auto reopened = ProgressStore::Open(dir.Path());
    EXPECT_EQ(reopened->GetInt("coins"), 5);
    EXPECT_EQ(reopened->GetInt("gems"), 2);
}

// A file-size limit makes every append to the write-ahead log fail, as a full disk would.
TEST(ProgressStore, FailedWrites_KeepValuesAndLogOnce_ThenSaveAtCheckpoint) {
    test::TempDir dir;
    auto store = ProgressStore::Open(dir.Path());
    store->SetInt("before", 1);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit tight = saved;
    // The limit is the log's present length, so a write that would lengthen it fails. Only the
    // soft limit changes: an ordinary process may raise that again, but not a lowered hard limit.
    tight.rlim_cur = fs::file_size(dir.Path() / "progress.db-wal");
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write return an error that the store can handle.
    const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
    log::TakeRecent();
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);

    store->SetInt("coins", 5);
    // Larger than SQLite's default page of 4096 bytes, so the value spans several pages and can't
    // be saved by changing one.
    store->SetString("gun", std::string(9000, 'g'));
    store->SetInt("coins", 6);

    // The limit holds for the whole process and each file it writes, so it is lifted before any
    // check that may print and before the store tries again.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previousHandler);
    const std::string failures = log::TakeRecent();
    EXPECT_EQ(CountLines(failures, "Progress could not be saved to " + (dir.Path() / "progress.db").string()), 1)
        << failures;
    // Three writes failed, but the player is told once. The whole log is counted here, so a
    // differently worded second line would fail too.
    EXPECT_EQ(std::count(failures.begin(), failures.end(), '\n'), 1) << failures;
    EXPECT_EQ(store->GetInt("coins"), 6);
    EXPECT_EQ(store->GetString("gun"), std::string(9000, 'g'));
    // A failed write doesn't turn the store into an in-memory one, or the checkpoint below would
    // have nowhere to save.
    EXPECT_TRUE(store->IsPersistent());

    store->Checkpoint();
    EXPECT_EQ(CountLines(log::TakeRecent(), "works again"), 1);
    store.reset();
    const auto reopened = ProgressStore::Open(dir.Path());
    EXPECT_EQ(reopened->GetInt("before"), 1);
    EXPECT_EQ(reopened->GetInt("coins"), 6);
    EXPECT_EQ(reopened->GetString("gun"), std::string(9000, 'g'));
}

// Copies only the database file, as if the log had been lost, and opens the copy.
std::unique_ptr<ProgressStore> OpenCopyWithoutLog(const fs::path& dataDir, const fs::path& copyDir) {
    // copy_file fails when its target exists, and a log left beside an earlier copy would be read
    // along with the new one.
    fs::remove_all(copyDir);
    fs::create_directories(copyDir);
    fs::copy_file(dataDir / "progress.db", copyDir / "progress.db");
    return ProgressStore::Open(copyDir);
}

TEST(ProgressStore, Checkpoint_MovesWritesIntoDatabaseFile_AndOnlyThen) {
    test::TempDir dir;
    const fs::path dataDir = dir.Path() / "data";
    auto store = ProgressStore::Open(dataDir);
    // More commits than SQLite's default of 1000 log pages before an automatic checkpoint.
    for (int i = 0; i < 1500; ++i) {
        store->SetInt("key" + std::to_string(i), i);
    }
    // Even the first key is missing from the database file, so no automatic checkpoint ran during
    // the loop.
    EXPECT_FALSE(OpenCopyWithoutLog(dataDir, dir.Path() / "copy")->HasKey("key0"));

    store->Checkpoint();
    EXPECT_EQ(OpenCopyWithoutLog(dataDir, dir.Path() / "copy")->GetInt("key1499"), 1499);

    // The write after a complete checkpoint restarts the log and trims the file.
    const uintmax_t logBefore = fs::file_size(dataDir / "progress.db-wal");
    store->SetInt("late", 1);
    // Each commit adds at least one page to the log. With SQLite's default 4096-byte pages and
    // 24-byte frame headers, 1500 commits take at least 1500 * 4120 = 6,180,000 bytes, well above
    // the 2,097,152 asked for here.
    EXPECT_GT(logBefore, 2u << 20);
    EXPECT_LE(fs::file_size(dataDir / "progress.db-wal"), 1u << 20);
    // Closing the last connection checkpoints the log and deletes it, so "late" must now be in the
    // database file itself.
    store.reset();
    EXPECT_FALSE(fs::exists(dataDir / "progress.db-wal"));
    EXPECT_EQ(OpenCopyWithoutLog(dataDir, dir.Path() / "copy")->GetInt("late"), 1);
}

// Each child writes "k" = i in a loop and reports every i whose SetInt has returned; it is
// killed mid-loop. Whatever was reported must be in the file.
TEST(ProgressStore, ReportedWrites_Survive_WhenGameKilled) {
    test::TempDir dir;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Each round carries on from the stored value, so a count that fell back would show. In an
        // empty store GetInt gives 0 and the first round starts at 1. The temporary store closes
        // here, before the child needs the file.
        const int start = ProgressStore::Open(dir.Path())->GetInt("k") + 1;
        // The loop is far longer than the child should live. Its two return values tell a finished
        // loop (2) from a broken pipe (3) in the status that is printed if the child wasn't
        // killed.
        test::ChildProcess child([&](int reportFd, int) {
            const auto store = ProgressStore::Open(dir.Path());
            for (int i = start; i < start + 10'000'000; ++i) {
                store->SetInt("k", i);
                // The report comes after SetInt has returned, never before, so a number in the
                // pipe is a promise that the value was saved. A pipe takes so few bytes whole or
                // not at all, so a kill can't split a number.
                if (write(reportFd, &i, sizeof i) != sizeof i) {
                    return 3;
                }
            }
            return 2;
        });
        int lastReported = 0;
        // Keeps just the newest number, which is enough because the child counts upwards. memcpy
        // is used since the bytes in a string needn't be aligned for an int.
        const auto readReports = [&](size_t count) {
            const std::string bytes = child.Read(count * sizeof(int));
            for (size_t at = 0; at + sizeof(int) <= bytes.size(); at += sizeof(int)) {
                std::memcpy(&lastReported, bytes.data() + at, sizeof(int));
            }
        };
        // Waits for 200, 350 and then 500 reports, so the kills fall at different lengths of the
        // log.
        readReports(200 + 150 * round);
        child.Kill();
        readReports(1 << 20);  // What was reported before the kill, up to the closed pipe.
        const int status = child.Wait();
        // The child must be gone before the file is opened again, since it holds the store until
        // it dies.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

        const int stored = ProgressStore::Open(dir.Path())->GetInt("k");
        // The first 200 reports run from start to start + 199, so a smaller number means the child
        // stopped early and the round proved little.
        EXPECT_GE(lastReported, start + 199);
        // If 412 was the last report, the file may hold 412, or 413 when the kill fell between the
        // save and its report.
        EXPECT_GE(stored, lastReported);
        EXPECT_LE(stored, lastReported + 1);  // At most the one write that wasn't reported yet.
    }
}

}  // namespace
}  // namespace tusk
