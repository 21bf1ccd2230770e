// Tests for a full disk: writes the disk refused are kept, read back meanwhile, and saved in
// the order they were made once there is room again.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/core/log.h"
#include "engine/store/progress_store.h"
#include "tests/engine/store/small_disk_vfs.h"
#include "tests/engine/store/store_files_fixture.h"
#include "tests/support/temp_dir.h"

namespace tusk {
namespace {

namespace fs = std::filesystem;
using test::CountLines;

constexpr int kValues = 60;

std::string BigKey(int i) {
    return "big" + std::to_string(i);
}

// 2 KB values, each its own; one far larger in the middle, since size must not matter.
std::string BigValue(int i) {
    return std::string(i == kValues / 2 ? 100 << 10 : 2 << 10, static_cast<char>('a' + i % 26));
}

// The keys a copy of the store's files holds right now, as a player killing the game at
// this moment would find them.
std::vector<std::string> KeysOnDisk(const fs::path& dataDir, const fs::path& copyDir) {
    fs::remove_all(copyDir);
    fs::create_directories(copyDir);
    for (const char* name : {"progress.db", "progress.db-wal"}) {
        if (fs::exists(dataDir / name)) {
            fs::copy_file(dataDir / name, copyDir / name);
        }
    }
    sqlite3* db = nullptr;
    sqlite3_open_v2((copyDir / "progress.db").c_str(), &db, SQLITE_OPEN_READWRITE, "unix");
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT key FROM progress", -1, &select, nullptr);
    std::vector<std::string> keys;
    while (sqlite3_step(select) == SQLITE_ROW) {
        keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)));
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return keys;
}

// How many of the big keys, from the first, are on disk; any later one there without every
// earlier one fails the test.
int SavedPrefix(const std::vector<std::string>& keys) {
    const auto has = [&](const std::string& key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); };
    int prefix = 0;
    while (prefix < kValues && has(BigKey(prefix))) {
        ++prefix;
    }
    for (int i = prefix; i < kValues; ++i) {
        EXPECT_FALSE(has(BigKey(i))) << BigKey(i) << " saved before " << BigKey(prefix);
    }
    return prefix;
}

TEST(StoreFullDisk, RefusedWrites_AreSavedInOrder_AsRoomReturns) {
    test::SmallDiskVfs disk(64 << 20);
    test::TempDir dir;
    const fs::path data = dir.Path() / "data";
    auto store = ProgressStore::Open(data);
    store->SetInt("before", 1);
    store->Checkpoint();
    disk.Fill();
    log::TakeRecent();

    for (int i = 0; i < kValues; ++i) {
        store->SetString(BigKey(i), BigValue(i));
    }
    store->SetInt("TotalCoins", 35);

    EXPECT_GT(disk.RefusedWrites(), 0);
    const std::string refused = log::TakeRecent();
    EXPECT_EQ(CountLines(refused, "Progress could not be saved to " + (data / "progress.db").string() +
                                      " (database or disk is full)"),
              1)
        << refused;
    EXPECT_EQ(store->GetString(BigKey(7)), BigValue(7));
    EXPECT_EQ(store->GetInt("TotalCoins"), 35);
    // What fits in the log's own length still goes in; the disk refuses the rest.
    const int whileFull = SavedPrefix(KeysOnDisk(data, dir.Path() / "copy"));
    EXPECT_LT(whileFull, kValues / 4);

    // Room for about half of them, as the file grows by a 4 KB overflow page and a share of a
    // leaf per value: as many as fit go in, oldest first, at the next scene load. (Writing
    // them one by one into an ever longer log, about 14 would fit.)
    disk.SetCapacity(disk.Used() + (168 << 10));
    store->Checkpoint();
    const int partly = SavedPrefix(KeysOnDisk(data, dir.Path() / "copy"));
    EXPECT_GE(partly, kValues / 2 - 4);
    EXPECT_LT(partly, kValues);

    disk.SetCapacity(disk.Used() + (2 << 20));
    store->Checkpoint();
    EXPECT_EQ(CountLines(log::TakeRecent(), "works again"), 1);
    EXPECT_EQ(SavedPrefix(KeysOnDisk(data, dir.Path() / "copy")), kValues);
    store.reset();

    const auto next = ProgressStore::Open(data);
    EXPECT_EQ(next->GetInt("before"), 1);
    EXPECT_EQ(next->GetInt("TotalCoins"), 35);
    for (int i = 0; i < kValues; ++i) {
        EXPECT_EQ(next->GetString(BigKey(i)), BigValue(i)) << BigKey(i);
    }
}

// A write made after the disk has room again takes the refused ones with it: they never
// wait for a scene load behind a newer value.
TEST(StoreFullDisk, NextWrite_SavesRefusedOnesFirst) {
    test::SmallDiskVfs disk(64 << 20);
    test::TempDir dir;
    auto store = ProgressStore::Open(dir.Path());
    store->SetInt("TotalCoins", 10);
    disk.Fill();
    store->SetInt("TotalCoins", 20);
    store->SetString("FailReason", "Time ran out");
    disk.SetCapacity(disk.Used() + (1 << 20));

    store->SetInt("Count", 1);

    const std::vector<std::string> keys = KeysOnDisk(dir.Path(), dir.Path() / "copy");
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "FailReason"), 1);
    store.reset();
    const auto next = ProgressStore::Open(dir.Path());
    EXPECT_EQ(next->GetInt("TotalCoins"), 20);
    EXPECT_EQ(next->GetString("FailReason"), "Time ran out");
    EXPECT_EQ(next->GetInt("Count"), 1);
}

}  // namespace
}  // namespace tusk
