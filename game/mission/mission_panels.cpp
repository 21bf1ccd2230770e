// MissionPanels: the HUD, pause and result-panel steps shared by the mission controllers.
#include "game/mission/mission_panels.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "kit/markers/target_markers.h"
#include "kit/weapons/ammo_readout.h"

namespace tusk {
namespace {

constexpr const char* kGunHolderTag = "gun";

void WriteFigures(const ResultTexts& texts, const MissionResult& result) {
    WriteText(texts.time, ClockText(result.playedSeconds, ":"));
    WriteText(texts.bodyShots, std::to_string(result.bodyShots));
    WriteText(texts.headShots, std::to_string(result.headShots));
    WriteText(texts.coins, std::to_string(result.coins));
}

}  // namespace

void WriteText(const Ref<Text>& text, std::string value) {
    if (Text* t = text.Get()) t->SetText(std::move(value));
}

std::string ClockText(float seconds, const char* separator) {
    const float t = std::max(0.0f, seconds);
    const int minutes = static_cast<int>(std::floor(t / 60));
    const int wholeSeconds = static_cast<int>(std::floor(std::fmod(t, 60.0f)));
    return fmt::format("{:02}{}{:02}", minutes, separator, wholeSeconds);
}

void MissionPanels::ShowHud(bool show) const {
    SetActive(parts.touchControls, show);
    SetActive(parts.canvasMain, show);
    if (Canvas* canvas = playerHud.Get()) canvas->SetEnabled(show);
}

void MissionPanels::SetMarkersOn(bool on) const {
    if (TargetMarkers* markers = parts.targetMarkers.Get()) markers->SetMarkersOn(on);
}

void MissionPanels::ShowAmmoReadout(Engine& engine, bool show) {
    GameObject* holder = engine.FindWithTag(kGunHolderTag);
    if (AmmoReadout* readout = holder ? holder->GetComponent<AmmoReadout>() : nullptr) readout->ShowAmmoText(show);
}

void MissionPanels::ShowPause(Engine& engine, bool paused) const {
    SetActive(parts.pausePanel, paused);
    SetMarkersOn(!paused);
    ShowAmmoReadout(engine, !paused);
}

void MissionPanels::ShowResult(const MissionResult& result) const {
    WriteFigures(parts.win, result);
    WriteFigures(parts.fail, result);
}

void MissionPanels::ShowWinCoins(int coins) const { WriteText(parts.win.coins, std::to_string(coins)); }

}  // namespace tusk
