// ClipPlayer: a plain clip player — clips registered under their names, one playing at a time.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/animated_component.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/clip_mixer.h"

namespace tusk {

template <class T>
class ComponentTypeBuilder;

class ClipPlayer : public AnimatedComponent {
public:
    static void Describe(ComponentTypeBuilder<ClipPlayer>& type);

    // The clip played at start when playAutomatically; it is registered under its name too.
    std::shared_ptr<const AnimationClip> clip;
    // Each registered under its own name.
    std::vector<std::shared_ptr<const AnimationClip>> clips;
    bool playAutomatically = true;

    // Registers `added` under `name` as well (a name already taken now means this clip).
    void AddClip(std::shared_ptr<const AnimationClip> added, std::string name);
    // Switches to the clip registered under `name`, from its start; the clip already playing goes on.
    // With no such clip: logs a warning, keeps what plays and returns false.
    bool Play(std::string_view name);
    // The same with a fade from the clip playing now.
    bool CrossFade(std::string_view name, float fadeSeconds = 0.3f);
    void Stop();
    bool IsPlaying() const { return mixer.IsPlaying(); }
    bool IsPlaying(std::string_view name) const { return IsPlaying() && playingName == name; }
    // The name the playing (or last played) clip was asked for by; empty before any.
    const std::string& PlayingName() const { return playingName; }

    void Advance(float gameSeconds) override;

protected:
    void Start() override;

private:
    std::shared_ptr<const AnimationClip> Find(std::string_view name) const;
    bool Switch(std::string_view name, float fadeSeconds);

    std::vector<std::pair<std::string, std::shared_ptr<const AnimationClip>>> added;
    ClipMixer mixer;
    std::string playingName;
};

}  // namespace tusk
