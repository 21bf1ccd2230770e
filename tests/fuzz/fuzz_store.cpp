// Fuzzing entry point: an arbitrary file opened as the progress store, read, and written once.
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/log.h"
#include "engine/store/progress_store.h"
#include "tests/fuzz/fuzz_support.h"

// Writes the input as the store's database file, then opens it, reads a few keys, sets one and
// checkpoints.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tusk;
    log::SetEchoToStderr(false);
    const std::filesystem::path folder = fuzz::ScratchFolder();
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the store opens it.
    std::ofstream(folder / "progress.db", std::ios::binary) << fuzz::Text(data, size);
    {
        const std::unique_ptr<ProgressStore> store = ProgressStore::Open(folder);
        (void)store->GetInt("TotalCoins");
        (void)store->GetString("FailReason");
        (void)store->HasKey("LevelSelected");
        store->SetInt("Count", 3);
        store->Checkpoint();
    }
    (void)log::TakeRecent();
    return 0;
}
