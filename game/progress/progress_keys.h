// The progress keys the game keeps between scenes and runs, and the coin and unlock rules on them.
#pragma once

#include <string>

namespace tusk {

class Engine;
class ProgressStore;

// Keys are case-sensitive and spelled exactly as stored (spaces, "?" and "_" included).
namespace progress_key {
inline constexpr const char* kTotalCoins = "TotalCoins";
inline constexpr const char* kSelectedMode = "SelectedMode";
inline constexpr const char* kLevelSelected = "LevelSelected";
inline constexpr const char* kJeepLevelSelected = "JeepLevelSelected";
inline constexpr const char* kHeliLevelSelected = "HeliLevelSelected";
inline constexpr const char* kSelectedWeapon = "SelectedWeapon";
inline constexpr const char* kUnlockAllGunsAd = "UnlockAllGunsAd";
inline constexpr const char* kCount = "Count";
inline constexpr const char* kFailReason = "FailReason";
inline constexpr const char* kAudioIs = "AudioIs?";
inline constexpr const char* kCanShow = "CanShow";
inline constexpr const char* kCurrentDay = "CurrentDay";
inline constexpr const char* kLastClaimDate = "LastClaimDate";
inline constexpr const char* kSelectedModeIndex = "selected_mode";
inline constexpr const char* kSelectedGun = "selected_gun";
}  // namespace progress_key

// Mode indexes as stored in "SelectedMode"; keys carrying a mode number use index + 1.
namespace game_mode {
inline constexpr int kHunting = 0;
inline constexpr int kJeep = 1;
inline constexpr int kHelicopter = 2;
}  // namespace game_mode

// The texts stored in "FailReason" just before a failure is raised; the fail panel shows them as stored.
namespace fail_reason {
inline constexpr const char* kTimeRanOut = "Time ran out";  // hunting clock
inline constexpr const char* kTimesUp = "Time's up";        // jeep and helicopter clocks
inline constexpr const char* kNoAmmoLeft = "No Ammo Left";
inline constexpr const char* kShootWrongAnimal = "Shoot Wrong Animal";
inline constexpr const char* kSoldierDied = "Soldier Died";
}  // namespace fail_reason

// The game's progress store; the app adds it to the engine before any scene runs.
ProgressStore& GameProgress(Engine& engine);

// "Mode1LevelUnlocked" for the hunting mode, "Mode2..." jeep, "Mode3..." helicopter.
std::string ModeLevelUnlockedKey(int modeIndex);
// "GunUnlocked_1" for gun 1: the gun is owned when the key holds 1.
std::string GunUnlockedKey(int gunIndex);

// What a mission pays: 5 per body-shot kill, 10 per head-shot kill.
int MissionCoins(int bodyShots, int headShots);
// Credits (or, negative, debits) the balance; 32-bit, no bounds, as every coin change does.
void AddCoins(ProgressStore& store, int amount);
// A won or skipped level opens one more level of its mode, whichever level it was.
void RaiseLevelUnlocked(ProgressStore& store, int modeIndex);

// A stored index into `count` things (levels, guns), read before any arithmetic is done on it: `absent`
// when the key is not stored; an index outside 0..count-1 (a hand-edited store, a --set) is moved to
// the nearest real one, with a log line. `count` is at least 1.
int ReadStoredIndex(const ProgressStore& store, const char* key, int count, int absent);

// The stored level index under `key` among `levelCount` levels, read as ReadStoredIndex does; a scene
// without levels has only index 0 to offer, and an absent key is the first level.
int StoredLevel(const ProgressStore& store, const char* key, int levelCount);

// The stored level index under `key`, read as ReadStoredIndex does and, when it was out of range, written
// back corrected, so that the briefing, the next level and the events all name the level played. With no
// levels at all the stored value is returned as it is.
int SelectedLevelInRange(ProgressStore& store, const char* key, int levelCount);

// Gun 1 is free and the carousel never offers gun 0.
inline constexpr int kFreeGunIndex = 1;
// The gun a mission hands the player: "SelectedWeapon", or the free gun when the player never opened
// the carousel (which writes the same on its first start). A stored value, 0 included, stays as it is.
int SelectedWeapon(const ProgressStore& store);

}  // namespace tusk
