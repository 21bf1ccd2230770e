// Progress keys: the formatted keys and the coin and unlock rules.
#include "game/progress/progress_keys.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <limits>

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/progress_store.h"

namespace tusk {

// Builds the per-mode and per-gun keys, changes the coin balance and unlock counts, and reads
// stored indexes back into range. The functions keep no state of their own; the store they work on
// is the one GameProgress fetches from the engine. Range checks are layered: SelectedLevelInRange
// calls StoredLevel, which calls ReadStoredIndex, and only the outermost writes a correction back.
ProgressStore& GameProgress(Engine& engine) {
    ProgressStore* store = engine.GetSystem<ProgressStore>();
    assert(store && "the progress store is added to the engine before the game runs");
    return *store;
}

std::string ModeLevelUnlockedKey(int modeIndex) { return "Mode" + std::to_string(modeIndex + 1) + "LevelUnlocked"; }

std::string GunUnlockedKey(int gunIndex) { return "GunUnlocked_" + std::to_string(gunIndex); }

// 3 body shots and 2 head shots pay 15 + 20 = 35.
int MissionCoins(int bodyShots, int headShots) { return 5 * bodyShots + 10 * headShots; }

void AddCoins(ProgressStore& store, int amount) {
    // Wraps like the 32-bit balance it is, instead of overflowing into undefined behaviour.
    const auto sum = static_cast<uint32_t>(store.GetInt(progress_key::kTotalCoins)) + static_cast<uint32_t>(amount);
    store.SetInt(progress_key::kTotalCoins, static_cast<int32_t>(sum));
}

void RaiseLevelUnlocked(ProgressStore& store, int modeIndex) {
    const std::string key = ModeLevelUnlockedKey(modeIndex);
    // Stops at the largest count rather than overflowing; no mode has that many levels.
    const int unlocked = store.GetInt(key);
    store.SetInt(key, unlocked < std::numeric_limits<int>::max() ? unlocked + 1 : unlocked);
}

int ReadStoredIndex(const ProgressStore& store, const char* key, int count, int absent) {
    assert(count >= 1);
    if (!store.HasKey(key)) return absent;
    const int stored = store.GetInt(key);
    // With a count of 5, a stored 9 becomes 4 and a stored -2 becomes 0.
    const int nearest = std::clamp(stored, 0, count - 1);
    if (nearest != stored)
        log::Write(fmt::format("\"{}\" holds {}, outside 0 to {}; index {} is used instead", key, stored, count - 1,
                               nearest));
    return nearest;
}

int StoredLevel(const ProgressStore& store, const char* key, int levelCount) {
    // A levelCount of 0 is raised to 1, which meets ReadStoredIndex's precondition and leaves
    // index 0 as the only result.
    return ReadStoredIndex(store, key, std::max(1, levelCount), 0);
}

int SelectedLevelInRange(ProgressStore& store, const char* key, int levelCount) {
    if (levelCount <= 0) return store.GetInt(key);
    const int level = StoredLevel(store, key, levelCount);
    // An absent key stays absent: the caller gets level 0, but nothing is stored for it.
    if (store.HasKey(key) && store.GetInt(key) != level) store.SetInt(key, level);
    return level;
}

int SelectedWeapon(const ProgressStore& store) {
    return store.GetInt(progress_key::kSelectedWeapon, kFreeGunIndex);
}

}  // namespace tusk
