// ClipPlayback: part look-up, wrapping time and applying the curves.
#include "engine/anim/clip_playback.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace tusk {

// Binds a clip's curves to the parts of one object once, at construction, then keeps a clock and
// poses those parts. Advance changes only the clock; Apply writes the pose for the current time,
// at the given weight.
ClipPlayback::ClipPlayback(std::shared_ptr<const AnimationClip> clip, GameObject& root) : clip(std::move(clip)) {
    for (const AnimationClip::Curve& curve : this->clip->curves) {
        GameObject* part = curve.path.empty() ? &root : root.FindChild(curve.path);
        if (!part)
            log::Write(fmt::format("Clip \"{}\" moves \"{}\", which \"{}\" does not have", this->clip->name, curve.path,
                                   root.name));
        // Added even when null, so that parts[i] still belongs to curves[i].
        parts.emplace_back(part);
    }
}

void ClipPlayback::Advance(float seconds) {
    time += seconds;
    if (clip->length <= 0) {
        time = 0;
    } else if (clip->loop) {
        // Keeps the overshoot: with length 1, time 0.9 plus a step of 0.3 gives 0.2.
        time = std::fmod(time, clip->length);
    } else if (time > clip->length) {
        time = clip->length;
    }
}

void ClipPlayback::Apply(float weight) const {
    for (size_t i = 0; i < parts.size(); ++i)
        if (GameObject* part = parts[i].Get()) clip->curves[i].curves.Apply(part->GetTransform(), time, weight);
}

}  // namespace tusk
