// LevelHelicopter: the per-level tables and the tally.
#include "game/mission/level_helicopter.h"

#include <algorithm>

#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"
#include "engine/store/progress_store.h"
#include "engine/ui/text.h"
#include "game/mission/game_manager_heli.h"
#include "game/mission/objective_typewriter.h"
#include "game/progress/progress_keys.h"

namespace tusk {

// Keeps the tally of a helicopter level whose target count, time and objective come from per-level
// lists. Start picks the entries by the stored level, kills lower the count, and UpdateEnemies
// declares the win.
Ref<LevelHelicopter> LevelHelicopter::Instance;

void LevelHelicopter::Describe(ComponentTypeBuilder<LevelHelicopter>& type) {
    type.Field("totalEnemies", &LevelHelicopter::totalEnemies)
        .Field("totalTime", &LevelHelicopter::totalTime)
        .Field("LevelHint", &LevelHelicopter::LevelHint)
        .Field("CanvasHintText", &LevelHelicopter::CanvasHintText)
        .Field("LevelObjective", &LevelHelicopter::LevelObjective)
        .Field("CanvasObjectiveText", &LevelHelicopter::CanvasObjectiveText)
        .Field("typeSpeed", &LevelHelicopter::typeSpeed)
        .Field("okayButton", &LevelHelicopter::okayButton);
}

void LevelHelicopter::Awake() { Instance = this; }

// The objective is typed after one leading space.
void LevelHelicopter::Start() {
    currentLevel = StoredLevel(GameProgress(GetEngine()), progress_key::kHeliLevelSelected,
                               static_cast<int>(totalEnemies.size()));
    // With totalEnemies {4, 6} and level index 1, six targets remain. This must be set before
    // UpdateEnemies below, which wins the mission on a count of 0.
    RemainingEnemies = At(totalEnemies, currentLevel);
    LevelTime = At(totalTime, currentLevel);
    UpdateEnemies();
    SetActive(okayButton, false);
    StartRoutine(TypeObjective(CanvasObjectiveText, At(LevelObjective, currentLevel), typeSpeed, " ", okayButton));
}

// Going from 1 to 0 here refreshes the text but wins nothing until UpdateEnemies is next called.
// The count drops even when there is no manager.
void LevelHelicopter::OnEnemyKilled() {
    --RemainingEnemies;
    if (GameManagerHeli* mission = GameManagerHeli::Instance.Get()) mission->updateTotalEnemiesText();
}

void LevelHelicopter::UpdateEnemies() {
    GameManagerHeli* mission = GameManagerHeli::Instance.Get();
    if (!mission) return;
    // Each call made while the count is 0 calls Win again.
    if (RemainingEnemies == 0) mission->Win();
    mission->updateTotalEnemiesText();
}

}  // namespace tusk
