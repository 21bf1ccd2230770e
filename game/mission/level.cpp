// Level: creation on first showing, the objective typewriter and the "Flesh" census.
#include "game/mission/level.h"

#include <algorithm>

#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"
#include "engine/ui/text.h"
#include "game/mission/mission_seam.h"

namespace tusk {
namespace {

constexpr const char* kTargetTag = "Flesh";

// Bytes of the UTF-8 sequence that starts with `lead`; a stray byte counts as one.
size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF7) return 4;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xC0 && lead <= 0xDF) return 2;
    return 1;
}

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
    for (size_t at = 0; at < objective.size();) {
        const size_t length = std::min(SequenceLength(static_cast<unsigned char>(objective[at])), objective.size() - at);
        if (Text* text = CanvasObjectiveText.Get()) text->text.append(objective, at, length);
        // One wait per UTF-16 unit: a character beyond the basic plane counts twice but is shown whole.
        co_await WaitForSeconds{typeSpeed * (length == 4 ? 2.0 : 1.0)};
        at += length;
    }
    if (GameObject* button = okayButton.Get()) button->SetActive(true);
}

void Level::UpdateEnemies() {
    Enemies.clear();
    for (GameObject* target : GetEngine().FindGameObjectsWithTag(kTargetTag)) Enemies.emplace_back(target);
    RemainingEnemies = static_cast<int>(Enemies.size());
    if (MissionSeam* mission = MissionSeam::Current()) mission->ReportCensus(RemainingEnemies);
}

}  // namespace tusk
