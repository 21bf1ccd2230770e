// PlayerLook: pointer movement into yaw and pitch.
#include "kit/player/player_look.h"

#include <cmath>

#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace tusk {

// Keeps one yaw and pitch pair in angles and shows it on two transforms, the yaw on this object
// and the pitch on the pivot. Awake takes the pair from the pose the scene starts with. After that
// Look, Kick and LookToward change it within Limits() and finish in Apply, so the stored pair
// decides the pose and the transforms are not read back.
void PlayerLook::Describe(ComponentTypeBuilder<PlayerLook>& type) {
    type.Field("minimumX", &PlayerLook::minimumX)
        .Field("maximumX", &PlayerLook::maximumX)
        .Field("minimumY", &PlayerLook::minimumY)
        .Field("maximumY", &PlayerLook::maximumY)
        .Field("pitchPivot", &PlayerLook::pitchPivot);
}

void PlayerLook::Awake() {
    const float pitch = pitchPivot ? pitchPivot->GetTransform().LocalEulerAngles().x : 0;
    angles = LookAngles(GetTransform().LocalEulerAngles().y, pitch);
    angles.Clamp(Limits());
    Apply();
}

LookSettings PlayerLook::Settings() const {
    const PlayerSettings* settings = GetEngine().GetSystem<PlayerSettings>();
    return settings ? settings->Look() : LookSettings{};
}

void PlayerLook::Look(Vec2 pixels, LookDevice device) {
    const LookSettings settings = Settings();
    float perPixel = device == LookDevice::Mouse ? settings.mouseSensitivity : settings.touchSensitivity;
    if (scoped) perPixel *= settings.scopeSensitivity;
    // Screen y grows downward: moving up (negative y) looks up unless inverted.
    const float up = settings.invertLook ? pixels.y : -pixels.y;
    // With sensitivity 0.1 and scope sensitivity 0.5, a 40-pixel move turns the view by 40 * 0.05
    // = 2 degrees.
    angles.Turn(Vec2(pixels.x, up) * perPixel, Limits());
    Apply();
}

void PlayerLook::Kick(float degrees) {
    angles.Turn(Vec2(0, degrees), Limits());
    Apply();
}

// The body is a root: its local yaw is its world yaw.
void PlayerLook::LookToward(const Vec3& point) {
    const GameObject* pivot = pitchPivot.Get();
    const Vec3 eye = pivot ? pivot->GetTransform().Position() : GetTransform().Position();
    const Vec3 d = point - eye;
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    // A point exactly at the eye gives no direction, so the view stays; one straight above still
    // passes, as pitch 90 before the clamp.
    if (flat <= 0 && d.y == 0) return;
    // Yaw 0 faces -z: d = (-1, 0, 0) gives yaw 90, and d = (0, 1, -1) gives pitch 45.
    angles = LookAngles(glm::degrees(std::atan2(-d.x, -d.z)), glm::degrees(std::atan2(d.y, flat)));
    angles.Clamp(Limits());
    Apply();
}

void PlayerLook::Apply() {
    GetTransform().SetLocalEulerAngles(Vec3(0, angles.Yaw(), 0));
    if (GameObject* pivot = pitchPivot.Get()) pivot->GetTransform().SetLocalEulerAngles(Vec3(angles.Pitch(), 0, 0));
}

}  // namespace tusk
