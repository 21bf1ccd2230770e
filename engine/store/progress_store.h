// The persistent key-value progress store: ints and strings under string keys, kept in SQLite.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/store/detail/store_value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tusk {

// Every value lives in an in-memory mirror loaded at open, so reads are map lookups; every
// write also goes to the database as its own committed transaction, so a crash of the game
// loses nothing that a setter has returned from. Keys are case-sensitive and never deleted.
// A key holds either an int or a string; writing one type replaces the other, and reading
// the other type yields the default. Main thread only. Nothing here throws or fails: when
// the file can't be used the store runs in memory and the developer log says why.
class ProgressStore final : public EngineSystem {
public:
    // Opens `dataDir/progress.db`, creating the folder. A damaged file is moved aside whole
    // and every entry still readable from it carried into a fresh store. A store the game
    // may not write (a read-only folder or mount) is read and played with in memory; an
    // unusable folder gives an empty store that runs in memory. The log says which and why.
    static std::unique_ptr<ProgressStore> Open(const std::filesystem::path& dataDir);
    // A store that never touches the disk.
    static std::unique_ptr<ProgressStore> InMemory();

    ProgressStore(const ProgressStore&) = delete;
    ProgressStore& operator=(const ProgressStore&) = delete;
    ~ProgressStore();

    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    // Every key with its value, in key order.
    std::vector<std::pair<std::string, store::StoreValue>> Entries() const;

    // True while writes reach the file.
    bool IsPersistent() const;

    // Retries writes that failed, then copies committed writes from the write-ahead log into
    // the database file without waiting. Automatic checkpoints are off because they would
    // land inside a setter on the game thread; the engine calls this at scene loads instead.
    void Checkpoint();

    // Added to the engine, the store is what game code reaches through Engine::GetSystem, and it
    // checkpoints at every scene load, where a short pause goes unseen.
    void SceneLoaded(Engine&, Scene&) override { Checkpoint(); }

private:
    enum class OpenOutcome { Ready, ReadOnly, Corrupt, Failed };
    using Value = store::StoreValue;

    ProgressStore() = default;

    OpenOutcome OpenDatabase(const std::filesystem::path& file, std::string* why);
    OpenOutcome CheckAndConfigure(std::string* why);
    OpenOutcome LoadValues(std::string* why);
    // Moves the damaged file aside, starts a fresh one and carries into it what can be read.
    OpenOutcome ReplaceDamaged(const std::filesystem::path& file, const std::string& damage, std::string* why);
    // Reads a store the game may not write, keeping its values in memory only.
    void LoadReadOnly(const std::filesystem::path& file, const std::string& blocker);
    void CloseDatabase();
    // Queues the key's latest value for the file and saves every queued key it can.
    void Save(const std::string& key);
    void FlushPending();
    // How many pending keys, counted from the oldest, reached the file.
    size_t SavePending(std::string* error);
    bool SaveInOneTransaction(std::string* error);
    bool WriteRow(const std::string& key, std::string* error);

    std::filesystem::path filePath;
    sqlite3* db = nullptr;
    sqlite3_stmt* writeStatement = nullptr;
    std::unordered_map<std::string, Value> values;
    // Keys whose latest value has not reached the file, oldest write first: saved in that
    // order at the next write or checkpoint, so the file never holds a later write without
    // every earlier one.
    std::vector<std::string> pending;
    // Set while writes fail, so a full disk logs one line, not one per setter.
    bool writeFailing = false;
    bool checkpointFailing = false;
};

}  // namespace tusk
