// Tests for salvaging a damaged progress store: each kind of damage a player's disk can do to
// the file or its log, and which keys must come back from it.
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/store/progress_store.h"
#include "tests/engine/store/child_process.h"
#include "tests/engine/store/store_files_fixture.h"
#include "tests/support/temp_dir.h"

namespace tusk {
namespace {

namespace fs = std::filesystem;
using test::AsideFiles;
using test::CountLines;
using test::OverwriteAt;
using test::ReadFile;

constexpr int kKeys = 600;

std::string Key(int i) {
    char text[16];
    std::snprintf(text, sizeof text, "key%03d", i);
    return text;
}

// Even keys hold ints, odd keys strings, as the game's own keys do; the strings are long
// enough to spread the keys over a dozen pages.
std::string Text(int i) {
    return "value of " + Key(i) + std::string(40, '.');
}

void WriteKeys(ProgressStore& store) {
    for (int i = 0; i < kKeys; ++i) {
        if (i % 2 == 0) {
            store.SetInt(Key(i), i * 7 - 1000);
        } else {
            store.SetString(Key(i), Text(i));
        }
    }
}

// How many of the keys the store holds; a key held with a wrong value fails the test.
int CountKeptKeys(const ProgressStore& store) {
    int kept = 0;
    for (int i = 0; i < kKeys; ++i) {
        if (!store.HasKey(Key(i))) {
            continue;
        }
        ++kept;
        if (i % 2 == 0) {
            EXPECT_EQ(store.GetInt(Key(i), 1), i * 7 - 1000) << Key(i);
        } else {
            EXPECT_EQ(store.GetString(Key(i)), Text(i)) << Key(i);
        }
    }
    return kept;
}

struct TablePage {
    int number;
    bool leaf;
    int cells;
};

// The pages of the progress table and their cell counts, from SQLite's own page statistics
// of the intact file: the measure of what each kind of damage takes away.
std::vector<TablePage> TablePages(const fs::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db, "SELECT pageno, pagetype, ncell FROM dbstat WHERE name = 'progress' ORDER BY pageno", -1,
                       &query, nullptr);
    std::vector<TablePage> pages;
    while (sqlite3_step(query) == SQLITE_ROW) {
        pages.push_back({sqlite3_column_int(query, 0),
                         std::string(reinterpret_cast<const char*>(sqlite3_column_text(query, 1))) == "leaf",
                         sqlite3_column_int(query, 2)});
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
    return pages;
}

constexpr int kPageSize = 4096;

std::string Garbage(size_t size) {
    std::mt19937 random(16);
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random());
    }
    return bytes;
}

// Overwrites the table's leaf pages at the given positions among its leaves with garbage;
// returns how many keys the other pages hold.
int SpoilLeaves(const fs::path& file, const std::vector<TablePage>& pages, const std::vector<size_t>& which) {
    std::vector<TablePage> leaves;
    std::copy_if(pages.begin(), pages.end(), std::back_inserter(leaves), [](const TablePage& p) { return p.leaf; });
    int readable = kKeys;
    for (const size_t index : which) {
        EXPECT_LT(index + 2, leaves.size());
        OverwriteAt(file, static_cast<std::streamoff>(leaves[index].number - 1) * kPageSize, Garbage(kPageSize));
        readable -= leaves[index].cells;
    }
    return readable;
}

TEST(StoreSalvage, Open_CarriesEveryReadableKeyIntoFreshStore_WhenFileDamaged) {
    struct Case {
        const char* name;
        // Damages the file and returns how many of the keys are still on intact pages.
        std::function<int(const fs::path& file, const std::vector<TablePage>& pages)> damage;
    };
    const Case cases[] = {
        {"one leaf page of garbage",
         [](const fs::path& file, const std::vector<TablePage>& pages) { return SpoilLeaves(file, pages, {2}); }},
        // SQLite's rows stop at the first bad page from either end; the pages between are
        // only reached by reading them by hand.
        {"two leaf pages of garbage, intact ones between",
         [](const fs::path& file, const std::vector<TablePage>& pages) { return SpoilLeaves(file, pages, {1, 4}); }},
        {"a damaged page-size field",
         [](const fs::path& file, const std::vector<TablePage>&) {
             OverwriteAt(file, 16, "\x12\x34");
             return kKeys;
         }},
        {"cut to half its length",
         [](const fs::path& file, const std::vector<TablePage>& pages) {
             const int kept = static_cast<int>(fs::file_size(file) / kPageSize / 2);
             fs::resize_file(file, static_cast<uintmax_t>(kept) * kPageSize);
             int cells = 0;
             for (const TablePage& page : pages) {
                 cells += page.number <= kept ? page.cells : 0;
             }
             return cells;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        WriteKeys(*ProgressStore::Open(dir.Path()));
        const fs::path file = dir.Path() / "progress.db";
        const int readable = c.damage(file, TablePages(file));
        const std::string damaged = ReadFile(file);
        log::TakeRecent();

        auto store = ProgressStore::Open(dir.Path());

        const std::vector<std::string> aside = AsideFiles(dir.Path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadFile(dir.Path() / aside[0]), damaged);
        const std::string logged = log::TakeRecent();
        EXPECT_EQ(CountLines(logged, "saved the " + std::to_string(readable) + " entries that could still be read"), 1)
            << logged;
        ASSERT_TRUE(store->IsPersistent());
        EXPECT_EQ(CountKeptKeys(*store), readable);
        // The salvage is in the new file, not just in memory.
        store.reset();
        EXPECT_EQ(CountKeptKeys(*ProgressStore::Open(dir.Path())), readable);
    }
}

// Values longer than a page live in chains of overflow pages, which the page scan follows.
TEST(StoreSalvage, Open_CarriesValuesLongerThanAPage_WhenHeaderDamaged) {
    test::TempDir dir;
    const auto longValue = [](int i) { return std::string(1000 + i * 997, static_cast<char>('a' + i)); };
    {
        const auto store = ProgressStore::Open(dir.Path());
        for (int i = 0; i < 20; ++i) {
            store->SetString(Key(i), longValue(i));
        }
    }
    OverwriteAt(dir.Path() / "progress.db", 16, "\x12\x34");

    const auto store = ProgressStore::Open(dir.Path());

    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(store->GetString(Key(i)), longValue(i)) << Key(i);
    }
}

// A child writes the keys, checkpoints, writes more and is killed: its log then holds the
// later writes, which is what a damaged log puts at risk.
void WriteKeysThenKill(const fs::path& dataDir) {
    test::ChildProcess game([&](int reportFd, int) {
        const auto store = ProgressStore::Open(dataDir);
        WriteKeys(*store);
        store->Checkpoint();
        for (int i = 0; i < 50; ++i) {
            store->SetInt("late" + std::to_string(i), i);
        }
        return write(reportFd, "y", 1) == 1 ? pause() : 3;
    });
    ASSERT_EQ(game.Read(1), "y");
    game.Kill();
    game.Wait();
}

TEST(StoreSalvage, Open_KeepsTheFilesKeys_WhenLogUnusable) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& log)> spoil;
    };
    const Case cases[] = {
        {"a folder at the log's path", [](const fs::path& log) {
             fs::remove(log);
             fs::create_directories(log / "inside");
         }},
        {"garbage for a log", [](const fs::path& log) { test::WriteFile(log, Garbage(3 * kPageSize)); }},
        {"a log damaged past its first frames",
         [](const fs::path& log) { OverwriteAt(log, 32 + 2 * (24 + kPageSize), Garbage(kPageSize)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        WriteKeysThenKill(dir.Path());
        c.spoil(dir.Path() / "progress.db-wal");
        log::TakeRecent();

        auto store = ProgressStore::Open(dir.Path());

        EXPECT_TRUE(store->IsPersistent()) << log::TakeRecent();
        EXPECT_EQ(CountKeptKeys(*store), kKeys);
        store->SetInt("after", 1);
        store.reset();
        const auto reopened = ProgressStore::Open(dir.Path());
        EXPECT_EQ(CountKeptKeys(*reopened), kKeys);
        EXPECT_EQ(reopened->GetInt("after"), 1);
    }
}

// Another program's database at the store's path is moved aside untouched, and nothing of
// it is taken for progress, even where its rows look like ours.
TEST(StoreSalvage, Open_MovesForeignDatabaseAsideUnchanged_AndTakesNothing) {
    for (const char* schema :
         {"CREATE TABLE notes(id INTEGER PRIMARY KEY, body TEXT); CREATE INDEX by_body ON notes(body);"
          "INSERT INTO notes(body) VALUES('one'), ('two');",
          "CREATE TABLE progress(key TEXT, value INTEGER, player TEXT); INSERT INTO progress VALUES('TotalCoins', 5, 'x');"}) {
        SCOPED_TRACE(schema);
        test::TempDir dir;
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir.Path() / "progress.db").c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, schema, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        const std::string foreign = ReadFile(dir.Path() / "progress.db");
        log::TakeRecent();

        const auto store = ProgressStore::Open(dir.Path());

        const std::vector<std::string> aside = AsideFiles(dir.Path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadFile(dir.Path() / aside[0]), foreign);
        EXPECT_EQ(CountLines(log::TakeRecent(), "it is not a progress store"), 1);
        EXPECT_TRUE(store->IsPersistent());
        EXPECT_FALSE(store->HasKey("TotalCoins"));
    }
}

}  // namespace
}  // namespace tusk
