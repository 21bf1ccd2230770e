// Level: creation on first showing, the objective typewriter and the "Flesh" census.
#include "game/mission/level.h"

#include <utility>

#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"
#include "engine/ui/text.h"
#include "game/mission/mission_seam.h"
#include "game/shell/type_out.h"

namespace tusk {
namespace {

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
    StartRoutine(TypeObjective(LevelObjective));
    if (Text* hint = CanvasHintText.Get()) hint->SetText(LevelHint);
}

Routine Level::TypeObjective(std::string objective) {
    if (Text* text = CanvasObjectiveText.Get()) text->SetText("");
    co_await TypeOut(std::move(objective), typeSpeed, [shown = CanvasObjectiveText](const std::string& typed) {
        if (Text* text = shown.Get()) text->SetText(typed);
    });
    if (GameObject* button = okayButton.Get()) button->SetActive(true);
}

void Level::UpdateEnemies() {
    Enemies.clear();
    for (GameObject* target : GetEngine().FindGameObjectsWithTag(kTargetTag)) Enemies.emplace_back(target);
    RemainingEnemies = static_cast<int>(Enemies.size());
    if (MissionSeam* mission = MissionSeam::Current()) mission->ReportCensus(RemainingEnemies);
}

}  // namespace tusk
