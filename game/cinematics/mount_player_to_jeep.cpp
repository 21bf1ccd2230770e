// MountPlayerToJeep: the per-frame ease toward the mount point.
#include "game/cinematics/mount_player_to_jeep.h"

#include <algorithm>

#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"

namespace tusk {
namespace {

// Share of the remaining gap closed per game second, before the clamp.
constexpr float kFollowRate = 20;

}  // namespace

void MountPlayerToJeep::Describe(ComponentTypeBuilder<MountPlayerToJeep>& type) {
    type.Field("player", &MountPlayerToJeep::player).Field("mountPoint", &MountPlayerToJeep::mountPoint);
}

void MountPlayerToJeep::LateUpdate() {
    GameObject* body = player.Get();
    const GameObject* mount = mountPoint.Get();
    if (!body || !mount) return;
    const float t = std::clamp(GetEngine().time.deltaTime * kFollowRate, 0.0f, 1.0f);
    Transform& transform = body->GetTransform();
    const Vec3 current = transform.Position();
    transform.SetPosition(current + (mount->GetTransform().Position() - current) * t);
}

}  // namespace tusk
