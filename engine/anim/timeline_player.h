// TimelinePlayer: plays a timeline on game time, driving the objects bound to its tracks.
//
// "stopped" is sent once each time playing ends: at the timeline's end, on Stop(), or when the time
// is set to the end and applied (Evaluate) while it plays.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animated_component.h"
#include "engine/anim/timeline_asset.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace tusk {

template <class T>
class ComponentTypeBuilder;
class GameObject;

class TimelinePlayer : public AnimatedComponent {
public:
    struct Binding {
        std::string track;
        Ref<GameObject> object;
    };

    static void Describe(ComponentTypeBuilder<TimelinePlayer>& type);

    std::shared_ptr<const TimelineAsset> timeline;
    // A track without a binding drives the child of this object with the track's name, if any.
    std::vector<Binding> bindings;
    // Plays the first time the player is enabled (its object shown).
    bool playOnAwake = true;
    // Carries the player that stopped, for listeners of several players.
    Event<TimelinePlayer&> stopped;

    double Time() const { return time; }
    void SetTime(double seconds) { time = seconds; }
    double Duration() const { return timeline ? timeline->duration : 0; }
    bool IsPlaying() const { return playing; }

    // Applies the moment at Time() to every bound object; while playing, at or past the end, stops.
    void Evaluate();
    // From where it is (from the start once it has reached the end).
    void Play();
    void Pause() { playing = false; }
    // Ends playing and rewinds; objects keep the pose last applied. Nothing happens when not playing.
    void Stop();

    void Advance(float gameSeconds) override;

protected:
    void OnEnable() override;

private:
    GameObject* BoundObject(const TimelineAsset::Track& track) const;

    double time = 0;
    bool playing = false;
    bool playedOnAwake = false;
};

}  // namespace tusk
