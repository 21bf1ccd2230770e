// PlayerLook: the look controller — turns the body (yaw) and tilts its camera pivot (pitch).
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "kit/player/look_angles.h"
#include "kit/settings/player_settings.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;

enum class LookDevice { Mouse, Touch };

// Sits on the player's body. The horizontal limits (minimumX, maximumX) are read at every turn, so
// a start-up step may change them at any time; -360 and 360 mean free turning.
class PlayerLook : public Component {
public:
    static void Describe(ComponentTypeBuilder<PlayerLook>& type);

    float minimumX = -360;
    float maximumX = 360;
    float minimumY = -80;
    float maximumY = 80;
    // The camera pivot whose local pitch this controller sets; empty: pitch is kept but not shown.
    Ref<GameObject> pitchPivot;

    // Turns by the pointer's movement in pixels (y down, as the screen), with the device's
    // sensitivity from the settings file, the invert switch and, while scoped, the scope sensitivity.
    void Look(Vec2 pixels, LookDevice device);
    // Tilts the view up by `degrees` (weapon recoil).
    void Kick(float degrees);
    // Turns the view (within the limits) so that the pitch pivot looks at `point`, a world position:
    // for automation that aims as a player would, so the turn lasts until the next look input.
    void LookToward(const Vec3& point);
    void SetScoped(bool on) { scoped = on; }
    bool IsScoped() const { return scoped; }

    LookLimits Limits() const { return {minimumX, maximumX, minimumY, maximumY}; }
    const LookAngles& Angles() const { return angles; }
    // The settings in force: the engine's PlayerSettings, else the defaults.
    LookSettings Settings() const;

protected:
    void Awake() override;

private:
    void Apply();

    LookAngles angles;
    bool scoped = false;
};

}  // namespace tusk
