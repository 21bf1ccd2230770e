// TransformCurves: sampled values blended into a transform.
#include "engine/anim/transform_curves.h"

#include <algorithm>

#include "engine/core/transform.h"

namespace tusk {

// Blends each non-empty track's value at a given time into a transform's current local pose, and
// reports the latest end of the three tracks.
float TransformCurves::EndTime() const { return std::max({position.EndTime(), rotation.EndTime(), scale.EndTime()}); }

void TransformCurves::Apply(Transform& target, float time, float weight) const {
    if (!position.Empty()) target.SetLocalPosition(glm::mix(target.LocalPosition(), position.Sample(time), weight));
    if (!rotation.Empty()) {
        const Quat keyed = QuatFromEulerDegrees(rotation.Sample(time));
        // A weight of 1 or more sets the keyed rotation exactly; below that, slerp turns the
        // present rotation part of the way.
        target.SetLocalRotation(weight >= 1 ? keyed : glm::slerp(target.LocalRotation(), keyed, weight));
    }
    if (!scale.Empty()) target.SetLocalScale(glm::mix(target.LocalScale(), scale.Sample(time), weight));
}

}  // namespace tusk
