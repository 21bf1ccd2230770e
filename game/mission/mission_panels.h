// MissionPanels: shows and hides a mission's HUD and pause panel, and writes the figures of its result panels.
#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/ui/canvas.h"

namespace tusk {

class Engine;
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

    // The touch overlay, the HUD canvas and the player's own canvas (crosshair, ammunition, markers),
    // always together: none of them belongs over a cut-scene or the bullet camera.
    void ShowHud(bool show) const;
    // The canvas the player's body brings, once the level has spawned it.
    void SetPlayerHud(Canvas* canvas) { playerHud = canvas; }
    // The target-marker overlay as a whole.
    void SetMarkersOn(bool on) const;
    // The kit's ammunition read-out sits on the player's gun holder, which the level spawns: it is
    // looked up each time.
    static void ShowAmmoReadout(Engine& engine, bool show);
    // The pause panel up hides the markers and the read-out; down shows them again.
    void ShowPause(Engine& engine, bool paused) const;
    // Both result panels show the same figures.
    void ShowResult(const MissionResult& result) const;
    // The win panel's coins after an offer changed them.
    void ShowWinCoins(int coins) const;

private:
    Parts parts;
    Ref<Canvas> playerHud;
};

// Writes a text the scene may leave unset.
void WriteText(const Ref<Text>& text, std::string value);

// "01:35" for 95.5 s with ":" between: whole minutes and seconds, two digits each (negative times read as zero).
std::string ClockText(float seconds, const char* separator);

}  // namespace tusk
