// ClipPlayer: clip look-up by name, switching, and the warning for a name it does not know.
#include "engine/anim/clip_player.h"

#include <fmt/format.h>

#include "engine/anim/anim_content.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace tusk {

// Plays one clip at a time, found by name. Play, CrossFade and the automatic start share one
// switch, which looks the clip up, lets it run on if that name is already playing, and otherwise
// hands it to the mixer. Each step then advances the mixer and applies its pose.
void ClipPlayer::Describe(ComponentTypeBuilder<ClipPlayer>& type) {
    type.Field("clip", &ClipPlayer::clip)
        .Field("clips", &ClipPlayer::clips)
        .Field("playAutomatically", &ClipPlayer::playAutomatically);
}

void ClipPlayer::AddClip(std::shared_ptr<const AnimationClip> clipToAdd, std::string name) {
    std::erase_if(added, [&](const auto& entry) { return entry.first == name; });
    added.emplace_back(std::move(name), std::move(clipToAdd));
}

// Names given to AddClip come first, then the clips' own names in `clips`, then `clip`; the first
// match wins, so an added name can hide a listed clip.
std::shared_ptr<const AnimationClip> ClipPlayer::Find(std::string_view name) const {
    for (const auto& [addedName, addedClip] : added)
        if (addedName == name) return addedClip;
    for (const auto& listed : clips)
        if (listed && listed->name == name) return listed;
    if (clip && clip->name == name) return clip;
    return nullptr;
}

void ClipPlayer::Start() {
    if (playAutomatically && clip) Switch(clip->name, 0);
}

bool ClipPlayer::Play(std::string_view name) { return Switch(name, 0); }

bool ClipPlayer::CrossFade(std::string_view name, float fadeSeconds) { return Switch(name, fadeSeconds); }

bool ClipPlayer::Switch(std::string_view name, float fadeSeconds) {
    std::shared_ptr<const AnimationClip> found = Find(name);
    if (!found) {
        log::Write(fmt::format("ClipPlayer on \"{}\" has no clip named \"{}\"", GetGameObject().name, name));
        return false;
    }
    // The test is by name, so a clip newly registered under the playing name does not take over
    // yet. A finished clip no longer counts as playing and starts again.
    if (IsPlaying(name)) return true;
    mixer.Play(std::move(found), GetGameObject(), fadeSeconds);
    playingName = name;
    return true;
}

void ClipPlayer::Stop() { mixer.Stop(); }

void ClipPlayer::Advance(float gameSeconds) {
    mixer.Advance(gameSeconds);
    mixer.Apply();
}

}  // namespace tusk
