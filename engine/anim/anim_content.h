// Animation content: the JSON forms of clips (content/clips), animator controllers (content/animators) and
// timelines (content/timelines), and the field codecs that find them by name. Included by .cpp files only.
//
// A clip:        {"loop": true, "length": 1.0,
//                 "curves": [{"path": "Leg_FL", "rotation": [[0, [25, 0, 0]], [0.5, [-25, 0, 0]], [1, [25, 0, 0]]]}]}
//                a curve keys any of "position", "rotation" (Euler degrees) and "scale" as [time, [x, y, z]];
//                "length" defaults to the last key, "loop" to false, "path" "" to the animated object itself.
// A controller:  {"defaultState": "Idle", "states": [{"name": "Idle", "clip": "deer_idle", "speed": 1}, ...],
//                 "transitions": [{"from": "Walk", "to": "Fall", "trigger": "Fall", "fade": 0.2},
//                                 {"to": "Dead", "trigger": "Dead"}]}      (no "from": from any state)
// A timeline:    {"duration": 8, "tracks": [{"name": "Camera", "position": [...], "rotation": [...],
//                                            "active": [[0, 8]]}]}
// A clip's name is its file name: players play it by that name.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/timeline_asset.h"
#include "engine/anim/timeline_player.h"
#include "engine/content/field_codecs.h"
#include "engine/core/result.h"

namespace tusk {

// Every problem found is in the error, each with its JSON pointer inside the document.
Result<AnimationClip> ParseClip(const ContentValue& document, std::string name);
using ClipLookup = std::function<Result<std::shared_ptr<const AnimationClip>>(std::string_view name)>;
Result<AnimatorController> ParseAnimatorController(const ContentValue& document, std::string name,
                                                   const ClipLookup& findClip);
Result<TimelineAsset> ParseTimeline(const ContentValue& document, std::string name);

// A clip by name: from the animation system's library, else parsed from content/clips/<name>.json and kept there.
Result<std::shared_ptr<const AnimationClip>> LoadClip(std::string_view name, LoadContext& ctx);

template <>
struct FieldCodec<std::shared_ptr<const AnimationClip>> {
    static std::string Expected();
    static bool Read(const ContentValue& value, std::shared_ptr<const AnimationClip>& out, LoadContext& ctx);
};

template <>
struct FieldCodec<std::shared_ptr<const AnimatorController>> {
    static std::string Expected();
    static bool Read(const ContentValue& value, std::shared_ptr<const AnimatorController>& out, LoadContext& ctx);
};

template <>
struct FieldCodec<std::shared_ptr<const TimelineAsset>> {
    static std::string Expected();
    static bool Read(const ContentValue& value, std::shared_ptr<const TimelineAsset>& out, LoadContext& ctx);
};

// {"track": "Camera", "object": "<object id>"}
template <>
struct FieldCodec<TimelinePlayer::Binding> {
    static std::string Expected();
    static bool Read(const ContentValue& value, TimelinePlayer::Binding& out, LoadContext& ctx);
};

}  // namespace tusk
