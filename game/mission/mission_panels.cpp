// MissionPanels: the HUD, pause and result-panel steps shared by the mission controllers.
#include "game/mission/mission_panels.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "engine/store/progress_store.h"
#include "game/mission/mission_flow.h"
#include "game/progress/progress_keys.h"
#include "kit/controls/first_person_controls.h"
#include "kit/controls/touch_overlay.h"
#include "kit/markers/target_markers.h"
#include "kit/weapons/ammo_readout.h"
#include "kit/weapons/weapon.h"
#include "kit/weapons/weapon_manager.h"

namespace tusk {
namespace {

// Switches a mission's HUD, markers and pause panel and writes its result figures, working through
// references to the controller's own fields, so an object put into a field later is picked up by
// the next call. Gun pieces are instead looked up by this tag on each call. After a win,
// ShowGunUnlockIfDue decides whether the unlock panel comes before ShowWinPanel. Texts and markers
// that are not set are skipped.
constexpr const char* kGunHolderTag = "gun";
constexpr double kWinPanelDelaySeconds = 0.01;  // game time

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
    // Without the clamp, -0.01 s would floor to minute -1.
    const float t = std::max(0.0f, seconds);
    // Fractions are dropped, not rounded: 125.9 s gives 2 and 5, shown as 02:05. There is no hours
    // part, so 3700 s reads 61:40.
    const int minutes = static_cast<int>(std::floor(t / 60));
    const int wholeSeconds = static_cast<int>(std::floor(std::fmod(t, 60.0f)));
    return fmt::format("{:02}{}{:02}", minutes, separator, wholeSeconds);
}

void MissionPanels::ShowHud(bool show) const {
    SetActive(parts.touchControls, show);
    SetActive(parts.canvasMain, show);
}

void MissionPanels::SetMarkersOn(bool on) const {
    if (TargetMarkers* markers = parts.targetMarkers.Get()) markers->SetMarkersOn(on);
}

void MissionPanels::ShowAmmoReadout(Engine& engine, bool show) {
    GameObject* holder = engine.FindWithTag(kGunHolderTag);
    if (AmmoReadout* readout = holder ? holder->GetComponent<AmmoReadout>() : nullptr) readout->ShowAmmoText(show);
}

FirstPersonControls* MissionPanels::AdoptPlayerControls(GameObject& player, Ref<GameObject>& touchControls,
                                                       Ref<TargetMarkers>& targetMarkers) {
    // A touch overlay already set is kept; the player's own is only a fallback. The parameter is a
    // reference, so a panels object bound to the same field sees the adopted overlay without being
    // rebuilt.
    if (!touchControls)
        if (const TouchOverlay* overlay = player.GetComponentInChildren<TouchOverlay>(true))
            touchControls = &overlay->GetGameObject();
    if (!targetMarkers) targetMarkers = player.GetComponentInChildren<TargetMarkers>(true);
    return player.GetComponentInChildren<FirstPersonControls>(true);
}

void MissionPanels::RefillReserve(Engine& engine, int weaponIndex, int rounds) {
    GameObject* holder = engine.FindWithTag(kGunHolderTag);
    const WeaponManager* manager = holder ? holder->GetComponent<WeaponManager>() : nullptr;
    // A missing holder, manager or weapon ends the refill with nothing changed.
    if (Weapon* gun = manager ? manager->WeaponAt(weaponIndex) : nullptr) gun->reserveCount = rounds;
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

bool MissionPanels::ShowGunUnlockIfDue(Engine& engine, size_t gunPictures, const Ref<GameObject>& gunUnlockPanel) {
    const int count = GameProgress(engine).GetInt(progress_key::kCount);
    // The stored count is only read here, not advanced. With five pictures the limit is 15: a
    // count of 15 still shows the panel, 16 does not.
    if (!MissionFlow::GunUnlockDue(count, gunPictures, gunUnlockPanel.Get())) return false;
    SetActive(gunUnlockPanel, true);
    return true;
}

// The routine uses this object's parts after its wait, so the MissionPanels must outlive it; the
// two panel references are taken by value and live in the routine itself.
Routine MissionPanels::ShowWinPanel(Ref<GameObject> winPanel, Ref<GameObject> gunUnlockPanel) const {
    // This is game time, so the win panel would not appear while the game speed is 0.
    co_await WaitForSeconds{kWinPanelDelaySeconds};
    SetActive(winPanel, true);
    SetActive(gunUnlockPanel, false);
    SetMarkersOn(false);
}

int MissionPanels::ShowMissionResult(float playedSeconds, int bodyShots, int headShots) const {
    // Coins depend on the shots alone, not on the time: 3 body shots and 2 head shots give 15 + 20
    // = 35. They are returned for the caller to keep; nothing is credited here.
    const int coins = MissionCoins(bodyShots, headShots);
    ShowResult({playedSeconds, bodyShots, headShots, coins});
    return coins;
}

// The fail panel keeps the figure ShowResult wrote.
void MissionPanels::ShowWinCoins(int coins) const { WriteText(parts.win.coins, std::to_string(coins)); }

}  // namespace tusk
