// Progress keys: the formatted keys and the coin and unlock rules.
#include "game/progress/progress_keys.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/progress_store.h"

namespace tusk {

ProgressStore& GameProgress(Engine& engine) {
    ProgressStore* store = engine.GetSystem<ProgressStore>();
    assert(store && "the progress store is added to the engine before the game runs");
    return *store;
}

std::string ModeLevelUnlockedKey(int modeIndex) { return "Mode" + std::to_string(modeIndex + 1) + "LevelUnlocked"; }

std::string GunUnlockedKey(int gunIndex) { return "GunUnlocked_" + std::to_string(gunIndex); }

int MissionCoins(int bodyShots, int headShots) { return 5 * bodyShots + 10 * headShots; }

void AddCoins(ProgressStore& store, int amount) {
    // Wraps like the 32-bit balance it is, instead of overflowing into undefined behaviour.
    const auto sum = static_cast<uint32_t>(store.GetInt(progress_key::kTotalCoins)) + static_cast<uint32_t>(amount);
    store.SetInt(progress_key::kTotalCoins, static_cast<int32_t>(sum));
}

void RaiseLevelUnlocked(ProgressStore& store, int modeIndex) {
    const std::string key = ModeLevelUnlockedKey(modeIndex);
    store.SetInt(key, store.GetInt(key) + 1);
}

int SelectedLevelInRange(ProgressStore& store, const char* key, int levelCount) {
    const int stored = store.GetInt(key);
    if (levelCount <= 0) return stored;
    const int level = std::clamp(stored, 0, levelCount - 1);
    if (level != stored) {
        log::Write(std::string(key) + " " + std::to_string(stored) + " is not one of the " + std::to_string(levelCount) +
                   " levels; level " + std::to_string(level + 1) + " is played instead");
        store.SetInt(key, level);
    }
    return level;
}

int SelectedWeapon(const ProgressStore& store) {
    return store.GetInt(progress_key::kSelectedWeapon, kFreeGunIndex);
}

}  // namespace tusk
