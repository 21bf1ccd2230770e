// The cut-scene actions: clips by name, sounds and path moves.
#include "game/cinematics/cut_scene_steps.h"

#include "engine/anim/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "kit/path/waypoint_path_mover.h"

namespace tusk::cut_scene {

// Each action looks up its reference at the moment of the call and does nothing when the object is
// absent, so a sequence can call them without checks of its own. Playing a clip takes two steps:
// the numbered entry is picked from the list, then only its name goes to the player, so what plays
// is whatever the player holds under that name.
void PlayClip(const Ref<ClipPlayer>& player, const Clips& clips, int index) {
    ClipPlayer* target = player.Get();
    const std::shared_ptr<const AnimationClip> clip = At(clips, index);
    if (target && clip) target->Play(clip->name);
}

void PlaySound(const Ref<AudioSource>& source) {
    if (AudioSource* target = source.Get()) target->Play();
}

void StopSound(const Ref<AudioSource>& source) {
    if (AudioSource* target = source.Get()) target->Stop();
}

void SetOff(const Ref<WaypointPathMover>& mover) {
    if (WaypointPathMover* target = mover.Get()) target->StartFromBeginning();
}

void Hold(const Ref<WaypointPathMover>& mover) {
    if (WaypointPathMover* target = mover.Get()) target->Pause(0);
}

void Resume(const Ref<WaypointPathMover>& mover) {
    if (WaypointPathMover* target = mover.Get()) target->Resume();
}

}  // namespace tusk::cut_scene
