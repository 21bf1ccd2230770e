// ClipPlayback: one clip playing on one object — its clock and the parts it moves.
#pragma once

#include <memory>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/ref.h"

namespace tusk {

class GameObject;

class ClipPlayback {
public:
    // Finds the clip's parts below `root` now; a part the model lacks is logged once and skipped.
    ClipPlayback(std::shared_ptr<const AnimationClip> clip, GameObject& root);

    const AnimationClip& Clip() const { return *clip; }
    float Time() const { return time; }
    // A looping clip wraps; any other holds at its end.
    void Advance(float seconds);
    bool Finished() const { return !clip->loop && time >= clip->length; }
    void Apply(float weight) const;

private:
    std::shared_ptr<const AnimationClip> clip;
    std::vector<Ref<GameObject>> parts;  // one per curve
    float time = 0;
};

}  // namespace tusk
