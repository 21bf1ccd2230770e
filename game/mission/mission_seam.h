// MissionSeam: what the combat pieces and the level object tell the mission in play, and the little they ask of it.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tusk {

class GameObject;

// How a target was killed, by the damage amount that killed it.
enum class KillKind { Body, Head };

// Who counts a kill. The target counts its own death and shows the kill indicator; the bullet camera
// counts its hit once more on top (no indicator), so the killing shot on a level's last target counts twice.
enum class KillCounter { Target, BulletCamera };

// Every mission controller (one per mode) derives from this and becomes the current seam as it wakes.
// The targets, the bullet camera, the empty-gun check, the shot resolver, the hunting bot and the level
// object reach the mission only through `Current()`, never through a controller's own header, so one
// combat set serves every mode. The current seam is a weak reference: it reads as absent once its
// controller is destroyed or its scene unloaded, and every report is then skipped.
class MissionSeam : public Component {
public:
    static MissionSeam* Current() { return current.Get(); }

    virtual void ReportKill(KillKind kind, KillCounter counter) = 0;
    // A failure for `reason` (a fail_reason:: text). A mission already failed still takes the new reason.
    virtual void ReportFailure(const std::string& reason) = 0;
    // A dead target's body has left the field: the level takes its census again.
    virtual void ReportBodyRemoved() = 0;
    // A target has just died. Modes whose level keeps a counted tally lower it here; a census needs nothing.
    virtual void ReportTargetDown() {}
    // The level's census has just been taken: `targetsLeft` counts every target still on the field.
    virtual void ReportCensus(int targetsLeft) = 0;
    // The level has spawned the player's body; the controller takes the controls it brings.
    virtual void ReportPlayerSpawned(GameObject& player) = 0;
    // The gun's rounds after each refresh of the kit's read-out, for a mode that shows its own ammunition text.
    virtual void ReportAmmo(int /*magazine*/, int /*reserve*/) {}

    // The mission clock is on (a pause keeps it on): past the briefing, not yet won or failed.
    virtual bool InPlay() const = 0;
    // Targets on the field at the last census, dead bodies included until removed; none without a level.
    virtual std::optional<int> TargetsLeft() const = 0;

    // True for the first call only: the result panel credits a mission's coins once, whichever panel shows.
    bool TakeResultCredit() { return !std::exchange(resultCredited, true); }

protected:
    void BecomeCurrent() { current = this; }

private:
    static Ref<MissionSeam> current;
    bool resultCredited = false;
};

}  // namespace tusk
