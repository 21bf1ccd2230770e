// Picture painter: an orthographic three-quarter side view fitted to the model's bounds.
#include "engine/render/detail/picture_painter.h"

#include <algorithm>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/camera_frame.h"
#include "engine/render/detail/environment.h"
#include "engine/render/render_stats.h"
#include "engine/render/view_culling.h"

namespace tusk {
namespace {

constexpr float kMargin = 0.06f;  // of the picture's size on every side
constexpr float kEyeDistance = 1000;  // metres: far enough for the eye's rays to be all but parallel
// From the model's right, a little in front and above: the side, the top of the scope and the muzzle.
const Vec3 kFromModelToEye = glm::normalize(Vec3(1, 0.32f, -0.22f));
// The studio sun: over the eye's shoulder and high, so the side facing the viewer is the lit one.
const Vec3 kTowardSun = glm::normalize(Vec3(0.8f, 0.9f, 0.35f));

}  // namespace

Result<std::unique_ptr<PicturePainter>> PicturePainter::Create(GraphicsApi api) {
    auto pass = ModelPass::Create(api);
    if (!pass) return Error{pass.ErrorMessage()};
    return std::unique_ptr<PicturePainter>(new PicturePainter(std::move(pass.Value())));
}

void PicturePainter::Paint(const std::vector<PartDraw>& parts, Vec2 viewportSize) {
    if (parts.empty() || viewportSize.x <= 0 || viewportSize.y <= 0) return;
    const Mat4 view = glm::lookAtRH(kFromModelToEye, Vec3(0), Vec3(0, 1, 0));
    // The bounds in view space from each part's box corners (its unit mesh fits the unit cube).
    Vec3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const PartDraw& part : parts)
        for (int corner = 0; corner < 8; ++corner) {
            const Vec4 unit((corner & 1) - 0.5f, ((corner >> 1) & 1) - 0.5f, ((corner >> 2) & 1) - 0.5f, 1);
            const Vec3 seen(view * part.instance.model * unit);
            low = glm::min(low, seen);
            high = glm::max(high, seen);
        }
    const Vec2 center = (Vec2(low) + Vec2(high)) / 2.0f;
    Vec2 half = (Vec2(high) - Vec2(low)) / 2.0f / (1 - 2 * kMargin);
    // Keep the model's proportions: the looser axis gets the extra room.
    const float aspect = viewportSize.x / viewportSize.y;
    half = Vec2(std::max(half.x, half.y * aspect), std::max(half.y, half.x / aspect));
    const float nearPlane = -high.z - 1, farPlane = -low.z + 1;

    CameraFrame camera;
    camera.view = view;
    camera.projection = glm::orthoRH_NO(center.x - half.x, center.x + half.x, center.y - half.y, center.y + half.y,
                                        nearPlane, farPlane);
    camera.viewProjection = camera.projection * camera.view;
    // Far back along the view, where an orthographic eye would be: the part stream keeps the faces that
    // look toward it and the faceted shader turns each face to it.
    camera.position = kFromModelToEye * kEyeDistance;
    camera.right = Vec3(glm::inverse(view) * Vec4(1, 0, 0, 0));
    camera.up = Vec3(glm::inverse(view) * Vec4(0, 1, 0, 0));
    camera.viewportSize = viewportSize;

    Environment studio = ResolveEnvironment(nullptr, nullptr);
    studio.sunDirection = kTowardSun;
    // Fill light from all round, as in a studio: blued steel and black polymer keep their shapes on a
    // dark card instead of sinking into it.
    studio.skyAmbient = Vec3(0.72f, 0.74f, 0.78f);
    studio.groundAmbient = Vec3(0.52f);
    world.Clear();
    world.parts = parts;
    RenderStats unused;
    // Culling sizes parts as a perspective eye would: give it the cotangent under which a part spans as
    // many pixels at the eye's distance as it does in this orthographic view.
    CameraFrame sizing = camera;
    sizing.projection[1][1] = kEyeDistance / half.y;
    pass->Draw(world, studio, camera, ViewCulling(sizing, 2 * kEyeDistance), unused);
}

}  // namespace tusk
