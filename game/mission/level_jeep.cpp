// LevelJeep: the release queue, the tally, the objective typewriter and the advance.
#include "game/mission/level_jeep.h"

#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"
#include "engine/ui/text.h"
#include "game/mission/game_manager_runner.h"
#include "game/mission/objective_typewriter.h"

namespace tusk {

// Keeps a jeep level's count of soldiers and feeds them into play a few at a time. Start takes the
// count from the scene's list and, when there are more than five, hides the rest in a queue. Each
// death lowers the count and brings out one queued soldier, while the win is checked separately in
// UpdateEnemies, so a death alone never ends the mission. Apart from this, Update drives the level
// object forward while isTrue is set.
Ref<LevelJeep> LevelJeep::Instance;

void LevelJeep::Describe(ComponentTypeBuilder<LevelJeep>& type) {
    type.Field("Enemies", &LevelJeep::Enemies)
        .Field("LevelTime", &LevelJeep::LevelTime)
        .Field("LevelHint", &LevelJeep::LevelHint)
        .Field("CanvasHintText", &LevelJeep::CanvasHintText)
        .Field("LevelObjective", &LevelJeep::LevelObjective)
        .Field("CanvasObjectiveText", &LevelJeep::CanvasObjectiveText)
        .Field("typeSpeed", &LevelJeep::typeSpeed)
        .Field("okayButton", &LevelJeep::okayButton)
        .Field("isTrue", &LevelJeep::isTrue)
        .Field("speed", &LevelJeep::speed);
}

void LevelJeep::OnEnable() {
    // Later enablings change nothing, so showing this level again does not take Instance back from
    // a level created after it.
    if (created) return;
    created = true;
    Instance = this;
}

void LevelJeep::Start() {
    RemainingEnemies = static_cast<int>(Enemies.size());
    InactiveEnemiesQueue.clear();
    // With five or fewer soldiers the scene's own active states stand.
    if (RemainingEnemies > kMostOutAtOnce) HoldBackAllButFive();
    // Must follow the count above: an empty Enemies list leaves it at 0, and this call then wins
    // the mission at once.
    UpdateEnemies();
    if (GameObject* button = okayButton.Get()) button->SetActive(false);
    StartRoutine(TypeObjective(CanvasObjectiveText, LevelObjective, typeSpeed, "", okayButton));
    if (Text* hint = CanvasHintText.Get()) hint->SetText(LevelHint);
}

void LevelJeep::HoldBackAllButFive() {
    for (size_t k = 0; k < Enemies.size(); ++k) {
        GameObject* soldier = Enemies[k].Get();
        if (!soldier) continue;
        // With eight entries, indexes 0 to 4 are shown and 5 to 7 are queued in list order.
        const bool out = k < static_cast<size_t>(kMostOutAtOnce);
        soldier->SetActive(out);
        if (!out) InactiveEnemiesQueue.push_back(Enemies[k]);
    }
}

void LevelJeep::OnEnemyKilled() {
    --RemainingEnemies;
    // A soldier removed from the scene meanwhile is skipped: the next one comes out in its place.
    while (!InactiveEnemiesQueue.empty()) {
        GameObject* next = InactiveEnemiesQueue.front().Get();
        InactiveEnemiesQueue.pop_front();
        if (next) {
            next->SetActive(true);
            break;
        }
    }
    if (GameManagerRunner* mission = GameManagerRunner::Instance.Get()) mission->updateTotalEnemiesText();
}

void LevelJeep::UpdateEnemies() {
    GameManagerRunner* mission = GameManagerRunner::Instance.Get();
    if (!mission) return;
    if (RemainingEnemies == 0) mission->WinOnce();
    mission->updateTotalEnemiesText();
}

void LevelJeep::Update() {
    if (!isTrue) return;
    Transform& transform = GetTransform();
    // Scaled by the frame's time to keep the pace independent of frame rate: speed 4 over a 0.02 s
    // frame moves 0.08.
    transform.SetPosition(transform.Position() + transform.Forward() * (speed * GetEngine().time.deltaTime));
}

}  // namespace tusk
