// Level: creation on first showing, the objective typewriter and the "Flesh" census.
#include "game/mission/level.h"

#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"
#include "engine/ui/text.h"
#include "game/mission/mission_seam.h"
#include "game/mission/objective_typewriter.h"

namespace tusk {
namespace {

// Sets up a hunting level the first time it is enabled and counts its targets by tag. Enabling
// spawns the player and hands it to the current mission; Start then takes a first census, starts
// typing the objective and sets the hint. UpdateEnemies rebuilds the whole list on each call and
// passes the count on, leaving the mission to judge it.
constexpr const char* kTargetTag = "Flesh";

}  // namespace

Ref<Level> Level::instance;

void Level::Describe(ComponentTypeBuilder<Level>& type) {
    type.Field("PlayerSpawn", &Level::PlayerSpawn)
        .Field("PlayerPrefab", &Level::PlayerPrefab)
        .Field("LevelHint", &Level::LevelHint)
        .Field("CanvasHintText", &Level::CanvasHintText)
        .Field("LevelObjective", &Level::LevelObjective)
        .Field("CanvasObjectiveText", &Level::CanvasObjectiveText)
        .Field("LevelTime", &Level::LevelTime)
        .Field("typeSpeed", &Level::typeSpeed)
        .Field("okayButton", &Level::okayButton);
}

void Level::OnEnable() {
    if (!created) Create();
}

void Level::Create() {
    // Set first, so a later hide and show neither spawns a second player nor changes `instance`. A
    // level with no prefab or spawn point still becomes `instance`, but reports no player.
    created = true;
    instance = this;
    GameObject* spawn = PlayerSpawn.Get();
    if (!PlayerPrefab || !spawn) return;
    const Transform& at = spawn->GetTransform();
    GameObject* player = GetEngine().Instantiate(*PlayerPrefab, at.Position(), at.Rotation());
    MissionSeam* mission = MissionSeam::Current();
    if (player && mission) mission->ReportPlayerSpawned(*player);
}

void Level::Start() {
    UpdateEnemies();
    if (GameObject* button = okayButton.Get()) button->SetActive(false);
    StartRoutine(TypeObjective(CanvasObjectiveText, LevelObjective, typeSpeed, "", okayButton));
    if (Text* hint = CanvasHintText.Get()) hint->SetText(LevelHint);
}

void Level::UpdateEnemies() {
    Enemies.clear();
    for (GameObject* target : GetEngine().FindGameObjectsWithTag(kTargetTag)) Enemies.emplace_back(target);
    RemainingEnemies = static_cast<int>(Enemies.size());
    // A count of zero is reported too; with no current mission the census is only stored.
    if (MissionSeam* mission = MissionSeam::Current()) mission->ReportCensus(RemainingEnemies);
}

}  // namespace tusk
