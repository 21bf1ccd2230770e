// MissionPanels: shows and hides a mission's HUD and pause panel, and writes the figures of its result panels.
#pragma once

#include <cstddef>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace tusk {

class Engine;
class FirstPersonControls;
class GameObject;
class TargetMarkers;
class Text;

// The figures of one result panel; any text may be missing from the scene.
struct ResultTexts {
    const Ref<Text>& time;
    const Ref<Text>& bodyShots;
    const Ref<Text>& headShots;
    const Ref<Text>& coins;
};

// What a result panel shows, as counted when the mission ended.
struct MissionResult {
    float playedSeconds = 0;  // game seconds the clock ran
    int bodyShots = 0;
    int headShots = 0;
    int coins = 0;
};

// Bound to its controller's scene fields (references into the controller, which owns them and outlives
// this piece), so a mode's controller keeps the field names its scene binds.
class MissionPanels {
public:
    struct Parts {
        const Ref<GameObject>& canvasMain;     // the in-mission HUD
        const Ref<GameObject>& touchControls;  // the touch overlay's root
        const Ref<TargetMarkers>& targetMarkers;
        const Ref<GameObject>& pausePanel;
        ResultTexts win;
        ResultTexts fail;
    };

    explicit MissionPanels(Parts parts) : parts(parts) {}
    // Bound to a mode controller's scene fields, which every mode names alike.
    template <class Controller>
    static MissionPanels Of(Controller& c) {
        return MissionPanels({c.canvasMain, c.touchControls, c.targetMarkers, c.PausePanel,
                              {c.winTimeText, c.winbodyShotText, c.winheadShotText, c.wincoinsText},
                              {c.failTimeText, c.failbodyShotText, c.failheadShotText, c.failcoinsText}});
    }

    // The touch overlay and the HUD canvas, always together.
    void ShowHud(bool show) const;
    // The target-marker overlay as a whole.
    void SetMarkersOn(bool on) const;
    // The kit's ammunition read-out sits on the player's gun holder, which the level spawns: it is
    // looked up each time.
    static void ShowAmmoReadout(Engine& engine, bool show);
    // The touch overlay and target markers that come with the player's body become the mission's where
    // the scene sets none; returns the body's controls (if any), whose pause the mission takes.
    static FirstPersonControls* AdoptPlayerControls(GameObject& player, Ref<GameObject>& touchControls,
                                                    Ref<TargetMarkers>& targetMarkers);
    // A revive: the gun at `weaponIndex` of the gun holder's weapon order gets `rounds` in reserve (set, not added).
    static void RefillReserve(Engine& engine, int weaponIndex, int rounds);
    // The pause panel up hides the markers and the read-out; down shows them again.
    void ShowPause(Engine& engine, bool paused) const;
    // Both result panels show the same figures.
    void ShowResult(const MissionResult& result) const;
    // After the win animation: the gun-unlock panel while its steps are due (true; leaving it continues the
    // win), else nothing (false: the caller goes straight on to the win panel).
    static bool ShowGunUnlockIfDue(Engine& engine, size_t gunPictures, const Ref<GameObject>& gunUnlockPanel);
    // The win panel a moment (0.01 s of game time) after the win is continued, the gun-unlock panel gone.
    Routine ShowWinPanel(Ref<GameObject> winPanel, Ref<GameObject> gunUnlockPanel) const;
    // The mission's figures on both panels, with its coins (5 a body shot, 10 a head shot), which it returns.
    int ShowMissionResult(float playedSeconds, int bodyShots, int headShots) const;
    // The win panel's coins after an offer changed them.
    void ShowWinCoins(int coins) const;

private:
    Parts parts;
};

// Writes a text the scene may leave unset.
void WriteText(const Ref<Text>& text, std::string value);

// "01:35" for 95.5 s with ":" between: whole minutes and seconds, two digits each (negative times read as zero).
std::string ClockText(float seconds, const char* separator);

}  // namespace tusk
