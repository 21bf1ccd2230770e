// ClipMixer: the previous clip is applied in full and the current one over it by the fade's progress.
#include "engine/anim/clip_mixer.h"

#include <algorithm>

namespace tusk {

void ClipMixer::Play(std::shared_ptr<const AnimationClip> clip, GameObject& root, float fade) {
    previous.reset();
    if (current && fade > 0) previous = std::move(current);
    current.emplace(std::move(clip), root);
    fadeSeconds = fade;
    fadeElapsed = 0;
}

void ClipMixer::Stop() {
    current.reset();
    previous.reset();
}

void ClipMixer::Advance(float seconds) {
    if (current) current->Advance(seconds);
    if (!previous) return;
    previous->Advance(seconds);
    fadeElapsed += seconds;
    if (fadeElapsed >= fadeSeconds) previous.reset();
}

void ClipMixer::Apply() const {
    if (!current) return;
    if (previous) {
        previous->Apply(1);
        current->Apply(std::clamp(fadeElapsed / fadeSeconds, 0.0f, 1.0f));
    } else {
        current->Apply(1);
    }
}

}  // namespace tusk
