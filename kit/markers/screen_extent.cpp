// ScreenExtent: projecting the corners of a model's parts.
#include "kit/markers/screen_extent.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/model_part.h"

namespace tusk {

std::optional<ScreenExtent> ScreenExtent::Of(const GameObject& target, const Camera& camera, Vec2 screenSize) {
    std::vector<ModelPart*> parts;
    target.GetComponentsInChildren<ModelPart>(parts);
    if (parts.empty()) return std::nullopt;
    constexpr float kFar = std::numeric_limits<float>::max();
    ScreenExtent extent{{kFar, kFar}, {-kFar, -kFar}, kFar};
    for (const ModelPart* part : parts) {
        const Mat4 toWorld = part->GetTransform().LocalToWorld();
        const Vec3 half = part->size * 0.5f;
        // A part's box holds its sphere, cylinder, cone or capsule too: the extent errs on the large side.
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 local = part->offset + Vec3(corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                                                   corner & 4 ? half.z : -half.z);
            const Vec3 screen = camera.WorldToScreenPoint(Vec3(toWorld * Vec4(local, 1)), screenSize);
            if (screen.z <= 0) return std::nullopt;
            extent.min = glm::min(extent.min, Vec2(screen));
            extent.max = glm::max(extent.max, Vec2(screen));
            extent.nearestDepth = std::min(extent.nearestDepth, screen.z);
        }
    }
    return extent;
}

}  // namespace tusk
