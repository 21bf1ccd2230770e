// SurfaceImpacts: the impact effect and bullet mark each surface tag gets, and the marks left so far.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;
class Template;

struct SurfaceEffect {
    std::string tag;                  // the hit object's tag
    const Template* impact = nullptr; // spawned at the hit, facing out of the surface
    const Template* mark = nullptr;   // left on the surface, moving with the hit object
};

// Sits on the gun holder (or above it); the weapons below find it. "HeadShot" counts as "Flesh".
class SurfaceImpacts : public Component {
public:
    static void Describe(ComponentTypeBuilder<SurfaceImpacts>& type);

    std::vector<SurfaceEffect> surfaces;
    SurfaceEffect fallback;     // for tags without an entry of their own
    float impactSeconds = 1.5f; // game seconds an impact effect lives
    float markSeconds = 30;
    int maxMarks = 48;          // the oldest mark goes when another would pass this

    const SurfaceEffect& For(std::string_view tag) const;
    void SpawnImpact(const SurfaceEffect& effect, const Vec3& point, const Vec3& normal);
    void SpawnMark(const SurfaceEffect& effect, const Vec3& point, const Vec3& normal, GameObject* onto);
    int MarkCount() const;

private:
    std::deque<Ref<GameObject>> marks;
};

// Tags whose hits bleed rather than chip: the flesh impact, no bullet mark.
bool IsFleshTag(std::string_view tag);

}  // namespace tusk
