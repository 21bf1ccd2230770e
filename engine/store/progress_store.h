// The persistent key-value progress store: ints and strings under string keys, kept in SQLite.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include "engine/core/engine_system.h"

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
    // Opens `dataDir/progress.db`, creating the folder. A corrupt file is moved aside and a
    // fresh store started; an unusable folder gives a store that runs in memory.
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
    using Value = std::variant<int, std::string>;

    ProgressStore() = default;

    OpenOutcome OpenDatabase(const std::filesystem::path& file, std::string* why);
    OpenOutcome CheckAndConfigure(std::string* why);
    OpenOutcome LoadValues(std::string* why);
    void CloseDatabase();
    // Writes one key as its own transaction; false (and the key remembered) if that failed.
    bool WriteThrough(const std::string& key, const Value& value);
    void RetryUnsaved();

    std::filesystem::path filePath;
    sqlite3* db = nullptr;
    sqlite3_stmt* writeStatement = nullptr;
    std::unordered_map<std::string, Value> values;
    // Keys whose latest value failed to reach the file; retried at each Checkpoint().
    std::unordered_set<std::string> unsaved;
    // Set after a failed write so a full disk logs one line, not one per setter.
    bool writeFailing = false;
};

}  // namespace tusk
