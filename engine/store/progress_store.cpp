// The progress store on SQLite: a WAL database with one reused upsert statement, behind an
// in-memory mirror of every value.
#include "engine/store/progress_store.h"

#include <algorithm>
#include <system_error>

#include <fmt/format.h>
#include <sqlite3.h>

#include "engine/core/log.h"
#include "engine/store/detail/scratch_copy.h"
#include "engine/store/detail/store_files.h"
#include "engine/store/detail/store_rows.h"
#include "engine/store/detail/store_salvage.h"

namespace tusk {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "progress.db";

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

// The first column of the first row of `sql` as text; returns SQLITE_ROW when there was one.
int QueryText(sqlite3* db, const char* sql, std::string* text) {
    sqlite3_stmt* query = nullptr;
    int result = sqlite3_prepare_v2(db, sql, -1, &query, nullptr);
    if (result == SQLITE_OK) {
        result = sqlite3_step(query);
    }
    const auto* column = result == SQLITE_ROW ? sqlite3_column_text(query, 0) : nullptr;
    *text = column ? reinterpret_cast<const char*>(column) : "";
    sqlite3_finalize(query);
    return result;
}

std::string DescribeSalvage(const store::Salvage& salvage) {
    if (!salvage.isStore) {
        return "it is not a progress store, so nothing was taken from it";
    }
    return fmt::format("saved the {} entries that could still be read ({} row by row, {} more from its pages)",
                       salvage.entries.size(), salvage.byRows, salvage.byPages);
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
    std::string blocker = store::ClearCompanions(file);
    if (blocker.empty()) {
        blocker = store::WriteBlocker(file);
    }
    if (!blocker.empty()) {
        store->LoadReadOnly(file, blocker);
        return store;
    }
    std::string why;
    OpenOutcome outcome = store->OpenDatabase(file, &why);
    if (outcome == OpenOutcome::Corrupt) {
        outcome = store->ReplaceDamaged(file, why, &why);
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

ProgressStore::OpenOutcome ProgressStore::ReplaceDamaged(const fs::path& file, const std::string& damage,
                                                         std::string* why) {
    const fs::path aside = store::FreeAsideName(file);
    std::string moveError;
    if (!store::MoveAside(file, aside, &moveError)) {
        *why = damage + "; moving it aside failed: " + moveError;
        return OpenOutcome::Failed;
    }
    store::Salvage salvage = store::SalvageStore(aside);
    const OpenOutcome outcome = OpenDatabase(file, why);
    // Played with in memory even when no fresh store could be started.
    for (auto& [key, value] : salvage.entries) {
        values.insert_or_assign(key, std::move(value));
        pending.push_back(std::move(key));
    }
    if (outcome != OpenOutcome::Ready) {
        pending.clear();
        return outcome;
    }
    log::Write(fmt::format("Progress store {} could not be read ({}); moved it to {}, started a fresh one and {}.",
                           file.string(), damage, aside.string(), DescribeSalvage(salvage)));
    // One transaction for the lot: a kill now leaves either the salvage or a fresh store,
    // and the aside copy still holds everything.
    FlushPending();
    return outcome;
}

void ProgressStore::LoadReadOnly(const fs::path& file, const std::string& blocker) {
    std::error_code error;
    if (!fs::exists(file, error)) {
        log::Write(fmt::format("Progress will not be saved: {}.", blocker));
        return;
    }
    // SQLite can't read a store in a folder it may not write while a log sits beside it: it
    // would need to make its index file there. A private copy reads the same.
    std::string why;
    const auto copy = store::ScratchCopy::Make(file, true, &why);
    OpenOutcome outcome = copy ? OpenDatabase(copy->File(), &why) : OpenOutcome::Failed;
    CloseDatabase();
    filePath = file;
    std::string damage;
    if (outcome != OpenOutcome::Ready) {
        const store::Salvage salvage = store::SalvageStore(file);
        for (const auto& [key, value] : salvage.entries) {
            values.insert_or_assign(key, value);
        }
        damage = fmt::format(" It could not be read as it is ({}); {}.", why, DescribeSalvage(salvage));
    }
    log::Write(fmt::format("Progress will not be saved: {}; playing on in memory with the {} values {} holds.{}",
                           blocker, values.size(), file.string(), damage));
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
    values.insert_or_assign(key, Value(value));
    Save(key);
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
    values.insert_or_assign(key, Value(value));
    Save(key);
}

bool ProgressStore::HasKey(const std::string& key) const {
    return values.contains(key);
}

std::vector<std::pair<std::string, store::StoreValue>> ProgressStore::Entries() const {
    std::vector<std::pair<std::string, store::StoreValue>> entries(values.begin(), values.end());
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return entries;
}

bool ProgressStore::IsPersistent() const {
    return db != nullptr;
}

void ProgressStore::Checkpoint() {
    if (!db) {
        return;
    }
    FlushPending();
    const int result = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (result != SQLITE_OK) {
        if (!checkpointFailing) {
            log::Write(
                fmt::format("Progress store {}: checkpoint failed ({}); the log keeps the writes until one succeeds.",
                            filePath.string(), sqlite3_errmsg(db)));
        }
        checkpointFailing = true;
        return;
    }
    checkpointFailing = false;
    // With the whole log copied into the file, the next write starts the log over from its
    // first byte, so it needs no new disk space: the best moment to try once more.
    FlushPending();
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
    std::string verdict;
    int result = QueryText(db, "PRAGMA quick_check", &verdict);
    if (result != SQLITE_ROW) {
        return fail(result);
    }
    if (verdict != "ok") {
        *why = "integrity check: " + FirstProblem(verdict);
        return OpenOutcome::Corrupt;
    }
    // Only our table, or nothing yet. Anything else is another program's database, which
    // must leave here exactly as it came: no log mode switched on, no table added to it.
    std::string foreign;
    const std::string countForeign =
        "SELECT count(*) FROM sqlite_schema WHERE sql IS NOT '" + store::SchemaText() + "'";
    result = QueryText(db, countForeign.c_str(), &foreign);
    if (result != SQLITE_ROW) {
        return fail(result);
    }
    if (foreign != "0") {
        *why = "it holds tables that are not the game's";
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
        const std::string create = "CREATE TABLE IF NOT EXISTS " + std::string(store::kTableDefinition);
        result = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr);
    }
    if (result != SQLITE_OK) {
        return fail(result);
    }
    result = sqlite3_prepare_v3(db, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &writeStatement, nullptr);
    if (result != SQLITE_OK) {
        return fail(result);
    }
    return OpenOutcome::Ready;
}

ProgressStore::OpenOutcome ProgressStore::LoadValues(std::string* why) {
    sqlite3_stmt* select = nullptr;
    int result = sqlite3_prepare_v2(db, kSelectAll, -1, &select, nullptr);
    std::unordered_map<std::string, Value> loaded;
    int skipped = 0;
    if (result == SQLITE_OK) {
        result = store::ReadRows(
            select, [&](std::string key, Value value) { loaded.insert_or_assign(std::move(key), std::move(value)); },
            &skipped);
    }
    if (result != SQLITE_DONE) {
        *why = sqlite3_errmsg(db);
        sqlite3_finalize(select);
        return IsCorruption(result) ? OpenOutcome::Corrupt : OpenOutcome::Failed;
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

void ProgressStore::Save(const std::string& key) {
    if (!writeStatement) {
        return;
    }
    std::erase(pending, key);
    pending.push_back(key);
    FlushPending();
}

void ProgressStore::FlushPending() {
    if (pending.empty() || !writeStatement) {
        return;
    }
    std::string error;
    const size_t saved = SavePending(&error);
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(saved));
    if (!pending.empty()) {
        if (!writeFailing) {
            log::Write(fmt::format("Progress could not be saved to {} ({}); values stay in memory and are saved, in "
                                   "order, as soon as the disk takes them.",
                                   filePath.string(), error));
        }
        writeFailing = true;
    } else if (writeFailing) {
        log::Write(fmt::format("Saving progress to {} works again.", filePath.string()));
        writeFailing = false;
    }
}

size_t ProgressStore::SavePending(std::string* error) {
    // The usual case: one write, its own transaction.
    if (pending.size() == 1 && !writeFailing && WriteRow(pending.front(), error)) {
        return 1;
    }
    // Short of room. A failed attempt leaves its unfinished pages at the end of the log,
    // taking disk the file needs to grow, so the log is copied into the file and cut to
    // nothing around every attempt: before it, so that the cut after a failure has nothing
    // left to copy and can always give those bytes back.
    const auto copyAndCutLog = [&] {
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    };
    copyAndCutLog();
    // Many keys share their pages, so one transaction for all needs far less disk than one
    // per key.
    if (pending.size() > 1 && SaveInOneTransaction(error)) {
        return pending.size();
    }
    copyAndCutLog();
    // As many as fit, oldest first: the file's growth plus one write's log then fit where a
    // log of every write would not.
    size_t saved = 0;
    while (saved < pending.size() && WriteRow(pending[saved], error)) {
        ++saved;
        copyAndCutLog();
    }
    return saved;
}

bool ProgressStore::SaveInOneTransaction(std::string* error) {
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        *error = sqlite3_errmsg(db);
        return false;
    }
    bool saved = std::all_of(pending.begin(), pending.end(),
                             [&](const std::string& key) { return WriteRow(key, error); });
    if (saved && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        *error = sqlite3_errmsg(db);
        saved = false;
    }
    // A full disk may or may not have rolled the transaction back already.
    if (!saved && sqlite3_get_autocommit(db) == 0) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return saved;
}

bool ProgressStore::WriteRow(const std::string& key, std::string* error) {
    const Value& value = values.at(key);
    // SQLITE_STATIC is safe: the key and value outlive the step, and the reset below ends
    // the statement before they can change.
    sqlite3_bind_text(writeStatement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int* number = std::get_if<int>(&value)) {
        sqlite3_bind_int(writeStatement, 2, *number);
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text(writeStatement, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    // Outside a transaction, the step that finishes the statement commits it.
    const int result = sqlite3_step(writeStatement);
    if (result != SQLITE_DONE) {
        *error = sqlite3_errmsg(db);
    }
    sqlite3_reset(writeStatement);
    return result == SQLITE_DONE;
}

}  // namespace tusk
