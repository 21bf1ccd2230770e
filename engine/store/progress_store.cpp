// The progress store on SQLite: a WAL database with one reused upsert statement, behind an
// in-memory mirror of every value.
#include "engine/store/progress_store.h"

#include <cstdint>
#include <ctime>
#include <limits>
#include <system_error>
#include <vector>

#include <fmt/format.h>
#include <sqlite3.h>

#include "engine/core/log.h"

namespace tusk {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "progress.db";

// The value column has no declared type, so SQLite keeps each value's own storage class:
// INTEGER for ints, TEXT for strings. That class is how a key remembers which type it holds.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS progress(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO progress(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kSelectAll = "SELECT key, value FROM progress";

// Once a checkpoint has copied the log into the file, the next write restarts the log and
// shrinks it to this size, so a long session doesn't leave a large log file behind.
constexpr int kWalSizeLimitBytes = 1 << 20;

bool IsCorruption(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// The integrity check lists every problem on its own line under a "*** in database main ***"
// heading; the first problem says enough for the log.
std::string FirstProblem(const std::string& verdict) {
    size_t start = 0;
    while (verdict.compare(start, 4, "*** ") == 0 && verdict.find('\n', start) != std::string::npos) {
        start = verdict.find('\n', start) + 1;
    }
    return verdict.substr(start, verdict.find('\n', start) - start);
}

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

fs::path WithSuffix(const fs::path& file, const char* suffix) {
    return fs::path(file.string() + suffix);
}

// The aside name keeps SQLite's "-wal"/"-shm" suffixes after it, so the moved files can
// still be opened together for a look at what went wrong.
fs::path FreeAsideName(const fs::path& file) {
    const std::string base = file.filename().string() + ".corrupt-" + TimeStamp();
    fs::path candidate = file.parent_path() / base;
    std::error_code error;
    for (int counter = 2; fs::exists(candidate, error) || fs::exists(WithSuffix(candidate, "-wal"), error);
         ++counter) {
        candidate = file.parent_path() / (base + "-" + std::to_string(counter));
    }
    return candidate;
}

// Moves the file aside, and its log and index files with it when they exist: the log may
// hold the latest writes and only makes sense next to its own database.
bool MoveAside(const fs::path& file, const fs::path& aside, std::string* why) {
    std::error_code error;
    fs::rename(file, aside, error);
    if (error) {
        *why = error.message();
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path companion = WithSuffix(file, suffix);
        if (fs::exists(companion, error)) {
            fs::rename(companion, WithSuffix(aside, suffix), error);
        }
    }
    return true;
}

}  // namespace

std::unique_ptr<ProgressStore> ProgressStore::Open(const fs::path& dataDir) {
    std::unique_ptr<ProgressStore> store(new ProgressStore());
    std::error_code error;
    fs::create_directories(dataDir, error);
    if (error) {
        log::Write(fmt::format("Progress will not be saved: the data folder {} could not be created ({}).",
                               dataDir.string(), error.message()));
        return store;
    }
    const fs::path file = dataDir / kFileName;
    std::string why;
    OpenOutcome outcome = store->OpenDatabase(file, &why);
    if (outcome == OpenOutcome::Corrupt) {
        const fs::path aside = FreeAsideName(file);
        std::string moveError;
        if (MoveAside(file, aside, &moveError)) {
            log::Write(fmt::format("Progress store {} could not be read ({}); moved it to {} and started a fresh one.",
                                   file.string(), why, aside.string()));
            outcome = store->OpenDatabase(file, &why);
        } else {
            why += "; moving it aside failed: " + moveError;
        }
    }
    if (outcome == OpenOutcome::ReadOnly) {
        log::Write(fmt::format("Progress will not be saved: the store {} is read-only; playing on with what it holds.",
                               file.string()));
    } else if (outcome != OpenOutcome::Ready) {
        log::Write(
            fmt::format("Progress will not be saved: the store {} could not be opened ({}).", file.string(), why));
    }
    return store;
}

std::unique_ptr<ProgressStore> ProgressStore::InMemory() {
    return std::unique_ptr<ProgressStore>(new ProgressStore());
}

ProgressStore::~ProgressStore() {
    Checkpoint();
    CloseDatabase();
}

int ProgressStore::GetInt(const std::string& key, int defaultValue) const {
    const auto found = values.find(key);
    if (found == values.end()) {
        return defaultValue;
    }
    const int* value = std::get_if<int>(&found->second);
    return value ? *value : defaultValue;
}

void ProgressStore::SetInt(const std::string& key, int value) {
    const auto [slot, inserted] = values.insert_or_assign(key, Value(value));
    WriteThrough(slot->first, slot->second);
}

std::string ProgressStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto found = values.find(key);
    if (found == values.end()) {
        return defaultValue;
    }
    const std::string* value = std::get_if<std::string>(&found->second);
    return value ? *value : defaultValue;
}

void ProgressStore::SetString(const std::string& key, const std::string& value) {
    const auto [slot, inserted] = values.insert_or_assign(key, Value(value));
    WriteThrough(slot->first, slot->second);
}

bool ProgressStore::HasKey(const std::string& key) const {
    return values.contains(key);
}

bool ProgressStore::IsPersistent() const {
    return db != nullptr;
}

void ProgressStore::Checkpoint() {
    if (!db) {
        return;
    }
    RetryUnsaved();
    const int result = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (result != SQLITE_OK) {
        log::Write(fmt::format("Progress store {}: checkpoint failed ({}).", filePath.string(), sqlite3_errmsg(db)));
    }
}

ProgressStore::OpenOutcome ProgressStore::OpenDatabase(const fs::path& file, std::string* why) {
    std::error_code error;
    if (fs::exists(file, error) && !fs::is_regular_file(file, error)) {
        *why = "it is not a regular file";
        return OpenOutcome::Corrupt;
    }
    filePath = file;
    // No mutex: the store is used from the main thread only.
    const int result = sqlite3_open_v2(file.c_str(), &db,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    OpenOutcome outcome = OpenOutcome::Failed;
    if (result != SQLITE_OK) {
        *why = db ? sqlite3_errmsg(db) : sqlite3_errstr(result);
        outcome = IsCorruption(result) ? OpenOutcome::Corrupt : OpenOutcome::Failed;
    } else {
        outcome = CheckAndConfigure(why);
    }
    if (outcome == OpenOutcome::Ready) {
        outcome = LoadValues(why);
    }
    if (outcome == OpenOutcome::Ready && sqlite3_db_readonly(db, "main") == 1) {
        outcome = OpenOutcome::ReadOnly;
    }
    if (outcome != OpenOutcome::Ready) {
        // Closing would otherwise copy the log into a file we are about to move aside, and
        // delete the log, which may hold the latest writes.
        if (db) {
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        }
        CloseDatabase();
    }
    return outcome;
}

ProgressStore::OpenOutcome ProgressStore::CheckAndConfigure(std::string* why) {
    const auto fail = [&](int code) {
        *why = sqlite3_errmsg(db);
        return IsCorruption(code) ? OpenOutcome::Corrupt : OpenOutcome::Failed;
    };
    const bool readOnly = sqlite3_db_readonly(db, "main") == 1;
    // Exclusive locking, set before the first read: SQLite then keeps the log index in the
    // heap instead of a shared -shm file and locks the file from that read until close. That
    // saves six lock syscalls per write and keeps any other process out while the game runs.
    // A read-only file can't take it: the connection couldn't create the log it would need.
    if (!readOnly) {
        sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
    }
    sqlite3_stmt* check = nullptr;
    int result = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (result != SQLITE_OK) {
        return fail(result);
    }
    result = sqlite3_step(check);
    const std::string verdict =
        result == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : "";
    if (result != SQLITE_ROW) {
        const OpenOutcome outcome = fail(result);
        sqlite3_finalize(check);
        return outcome;
    }
    sqlite3_finalize(check);
    if (verdict != "ok") {
        *why = "integrity check: " + FirstProblem(verdict);
        return OpenOutcome::Corrupt;
    }
    if (readOnly) {
        return OpenOutcome::Ready;  // Nothing to configure; the values are still worth loading.
    }
    // WAL with synchronous=NORMAL makes a commit one append to the log with no fsync: it
    // survives the game being killed (the OS holds the written pages), though not a power cut.
    // Automatic checkpoints are off; Checkpoint() runs them at scene loads.
    const std::string pragmas = "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0; "
                                "PRAGMA journal_size_limit=" + std::to_string(kWalSizeLimitBytes) + ";";
    result = sqlite3_exec(db, pragmas.c_str(), nullptr, nullptr, nullptr);
    if (result == SQLITE_OK) {
        result = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
    }
    if (result != SQLITE_OK) {
        return fail(result);
    }
    result = sqlite3_prepare_v3(db, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &writeStatement, nullptr);
    if (result != SQLITE_OK) {
        // A table called "progress" with other columns: some other program's database.
        *why = sqlite3_errmsg(db);
        return result == SQLITE_ERROR ? OpenOutcome::Corrupt : fail(result);
    }
    return OpenOutcome::Ready;
}

ProgressStore::OpenOutcome ProgressStore::LoadValues(std::string* why) {
    sqlite3_stmt* select = nullptr;
    int result = sqlite3_prepare_v2(db, kSelectAll, -1, &select, nullptr);
    std::unordered_map<std::string, Value> loaded;
    int skipped = 0;
    while (select && (result = sqlite3_step(select)) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                        static_cast<size_t>(sqlite3_column_bytes(select, 0)));
        const int type = sqlite3_column_type(select, 1);
        const sqlite3_int64 number = sqlite3_column_int64(select, 1);
        if (type == SQLITE_INTEGER && number >= std::numeric_limits<int>::min() &&
            number <= std::numeric_limits<int>::max()) {
            loaded.insert_or_assign(std::move(key), Value(static_cast<int>(number)));
        } else if (type == SQLITE_TEXT) {
            loaded.insert_or_assign(std::move(key),
                                    Value(std::string(reinterpret_cast<const char*>(sqlite3_column_text(select, 1)),
                                                      static_cast<size_t>(sqlite3_column_bytes(select, 1)))));
        } else {
            ++skipped;
        }
    }
    if (result != SQLITE_DONE) {
        *why = sqlite3_errmsg(db);
        sqlite3_finalize(select);
        // Without our table the file is some other program's database.
        return IsCorruption(result) || result == SQLITE_ERROR ? OpenOutcome::Corrupt : OpenOutcome::Failed;
    }
    sqlite3_finalize(select);
    if (skipped > 0) {
        log::Write(fmt::format("Progress store {}: skipped {} entries that are neither 32-bit integers nor text.",
                               filePath.string(), skipped));
    }
    values = std::move(loaded);
    return OpenOutcome::Ready;
}

void ProgressStore::CloseDatabase() {
    sqlite3_finalize(writeStatement);
    writeStatement = nullptr;
    sqlite3_close_v2(db);
    db = nullptr;
}

bool ProgressStore::WriteThrough(const std::string& key, const Value& value) {
    if (!writeStatement) {
        return true;
    }
    // SQLITE_STATIC is safe: the key and value outlive the step, and the reset below ends
    // the statement before they can change.
    sqlite3_bind_text(writeStatement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int* number = std::get_if<int>(&value)) {
        sqlite3_bind_int(writeStatement, 2, *number);
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text(writeStatement, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    // In autocommit mode the step that finishes the statement commits it.
    const int result = sqlite3_step(writeStatement);
    const std::string error = result == SQLITE_DONE ? "" : sqlite3_errmsg(db);
    sqlite3_reset(writeStatement);
    if (result != SQLITE_DONE) {
        unsaved.insert(key);
        if (!writeFailing) {
            log::Write(
                fmt::format("Progress could not be saved to {} ({}); values stay in memory and are retried at the next "
                            "scene load.",
                            filePath.string(), error));
        }
        writeFailing = true;
        return false;
    }
    unsaved.erase(key);
    if (writeFailing) {
        log::Write(fmt::format("Saving progress to {} works again.", filePath.string()));
        writeFailing = false;
    }
    return true;
}

void ProgressStore::RetryUnsaved() {
    // Copy first: each successful write erases its key from the set.
    const std::vector<std::string> keys(unsaved.begin(), unsaved.end());
    for (const std::string& key : keys) {
        if (!WriteThrough(key, values.at(key))) {
            return;  // Still failing; the rest would fail the same way.
        }
    }
}

}  // namespace tusk
