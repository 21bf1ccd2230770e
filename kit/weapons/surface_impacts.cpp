// SurfaceImpacts: spawning impacts and keeping the number of marks bounded.
#include "kit/weapons/surface_impacts.h"

#include <cmath>

#include "engine/core/engine.h"
#include "kit/kit_field_codecs.h"

namespace tusk {
namespace {

// Picks the effect for a surface tag and places its impact and mark at a hit. Callers get a
// SurfaceEffect from For and pass it to SpawnImpact and SpawnMark. Both give their objects a timed
// destruction, but marks also enter the `marks` queue, oldest first, which SpawnMark trims.
constexpr float kMarkLift = 0.01f;  // off the surface, so the mark is not buried in it

// A rotation whose forward axis (-Z) points along `normal`.
Quat Facing(const Vec3& normal) {
    // An up vector parallel to the view direction gives no valid look rotation, so floors and
    // ceilings use Z.
    const Vec3 up = std::abs(normal.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    return glm::quatLookAt(glm::normalize(normal), up);
}

}  // namespace

bool IsFleshTag(std::string_view tag) { return tag == "Flesh" || tag == "HeadShot"; }

void SurfaceImpacts::Describe(ComponentTypeBuilder<SurfaceImpacts>& type) {
    type.Field("surfaces", &SurfaceImpacts::surfaces)
        .Field("fallback", &SurfaceImpacts::fallback)
        .Field("impactSeconds", &SurfaceImpacts::impactSeconds)
        .Field("markSeconds", &SurfaceImpacts::markSeconds)
        .Field("maxMarks", &SurfaceImpacts::maxMarks);
}

const SurfaceEffect& SurfaceImpacts::For(std::string_view tag) const {
    const std::string_view key = IsFleshTag(tag) ? "Flesh" : tag;
    // The first entry with a matching tag wins, so a later duplicate is never reached.
    for (const SurfaceEffect& effect : surfaces)
        if (effect.tag == key) return effect;
    return fallback;
}

void SurfaceImpacts::SpawnImpact(const SurfaceEffect& effect, const Vec3& point, const Vec3& normal) {
    if (!effect.impact) return;
    if (GameObject* spawned = GetEngine().Instantiate(*effect.impact, point, Facing(normal)))
        GetEngine().Destroy(spawned, impactSeconds);
}

void SurfaceImpacts::SpawnMark(const SurfaceEffect& effect, const Vec3& point, const Vec3& normal, GameObject* onto) {
    if (!effect.mark || maxMarks <= 0) return;
    GameObject* mark = GetEngine().Instantiate(*effect.mark, point + normal * kMarkLift, Facing(normal), onto);
    if (!mark) return;
    GetEngine().Destroy(mark, markSeconds);
    marks.emplace_back(mark);
    // Empty references at the front are dropped, then the oldest marks until the limit holds: with
    // maxMarks 48, a 49th live mark removes one.
    while (!marks.empty() && (!marks.front() || MarkCount() > maxMarks)) {
        GetEngine().Destroy(marks.front().Get());
        marks.pop_front();
    }
}

// Skips empty references and marks already due for destruction, which may still sit in the middle
// of the queue.
int SurfaceImpacts::MarkCount() const {
    int live = 0;
    for (const Ref<GameObject>& mark : marks)
        if (mark && !mark->IsDestroyRequested()) ++live;
    return live;
}

}  // namespace tusk
