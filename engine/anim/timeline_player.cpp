// TimelinePlayer: its clock, track bindings and the "stopped" notification.
#include "engine/anim/timeline_player.h"

#include <algorithm>

#include "engine/anim/anim_content.h"
#include "engine/core/game_object.h"

namespace tusk {

// Moves a clock along a timeline and poses the bound objects at that moment. While playing, each
// step adds to the clock and evaluates; reaching the end stops playback. Evaluate also works
// without playing, to show a moment chosen with SetTime.
void TimelinePlayer::Describe(ComponentTypeBuilder<TimelinePlayer>& type) {
    type.Field("timeline", &TimelinePlayer::timeline)
        .Field("bindings", &TimelinePlayer::bindings)
        .Field("playOnAwake", &TimelinePlayer::playOnAwake);
}

void TimelinePlayer::OnEnable() {
    AnimatedComponent::OnEnable();
    if (playOnAwake && !playedOnAwake) {
        playedOnAwake = true;
        Play();
    }
}

GameObject* TimelinePlayer::BoundObject(const TimelineAsset::Track& track) const {
    // The first matching binding decides even when its object is null: the track is then skipped,
    // with no fall-back to a child of that name.
    for (const Binding& binding : bindings)
        if (binding.track == track.name) return binding.object.Get();
    return GetGameObject().FindChild(track.name);
}

void TimelinePlayer::Evaluate() {
    if (!timeline) return;
    // A step may overshoot, so with duration 8 a time of 8.01 is sampled at 8.
    const float at = static_cast<float>(std::min(time, static_cast<double>(timeline->duration)));
    for (const TimelineAsset::Track& track : timeline->tracks) {
        GameObject* object = BoundObject(track);
        if (!object) continue;
        track.curves.Apply(object->GetTransform(), at);
        if (!track.active.empty()) {
            const bool on = std::any_of(track.active.begin(), track.active.end(),
                                        [at](const TimelineAsset::Span& s) { return at >= s.start && at <= s.end; });
            object->SetActive(on);
        }
    }
    // Comes after the tracks, so the end pose is applied before listeners run.
    if (playing && time >= timeline->duration) Stop();
}

void TimelinePlayer::Play() {
    if (!timeline || playing) return;
    if (time >= timeline->duration) time = 0;
    playing = true;
}

void TimelinePlayer::Stop() {
    if (!playing) return;
    playing = false;
    time = 0;
    // Sent last, so a listener finds the player stopped and rewound and can call Play on it again.
    stopped.Invoke(*this);
}

void TimelinePlayer::Advance(float gameSeconds) {
    if (!playing) return;
    time += gameSeconds;
    Evaluate();
}

}  // namespace tusk
