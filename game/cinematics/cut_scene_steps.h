// The single actions the cut-scene players are made of, each skipping a reference that is not there.
#pragma once

#include <memory>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/ref.h"

namespace tusk {

class AudioSource;
class ClipPlayer;
class WaypointPathMover;

// A cut-scene is dressing: a model, clip, sound or path the scene left out only leaves a gap in the
// picture, so these never stop the sequence. The clip player itself warns about a name it lacks.
namespace cut_scene {

using Clips = std::vector<std::shared_ptr<const AnimationClip>>;

// Asks `player` for the clip registered under the name of `clips[index]`.
void PlayClip(const Ref<ClipPlayer>& player, const Clips& clips, int index);
void PlaySound(const Ref<AudioSource>& source);
void StopSound(const Ref<AudioSource>& source);
// From the start of its path.
void SetOff(const Ref<WaypointPathMover>& mover);
// Stands still on the path until resumed.
void Hold(const Ref<WaypointPathMover>& mover);
void Resume(const Ref<WaypointPathMover>& mover);

}  // namespace cut_scene
}  // namespace tusk
