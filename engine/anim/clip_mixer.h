// ClipMixer: the clip an object plays now, fading in over the one it played before.
#pragma once

#include <memory>
#include <optional>

#include "engine/anim/clip_playback.h"

namespace tusk {

class ClipMixer {
public:
    // Starts `clip` from its beginning; with a fade the previous clip hands over to it over that long.
    void Play(std::shared_ptr<const AnimationClip> clip, GameObject& root, float fadeSeconds = 0);
    void Stop();
    void Advance(float seconds);
    void Apply() const;

    const ClipPlayback* Current() const { return current ? &*current : nullptr; }
    bool IsPlaying() const { return current && !current->Finished(); }

private:
    std::optional<ClipPlayback> current;
    std::optional<ClipPlayback> previous;
    float fadeSeconds = 0;
    float fadeElapsed = 0;
};

}  // namespace tusk
