// CutSceneAnimator: clip 0, then clip 1 with the call, then clip 0 again, on game time.
#include "game/cinematics/cut_scene_animator.h"

#include "engine/anim/anim_content.h"
#include "engine/anim/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/content/field_codecs.h"
#include "engine/core/game_object.h"

namespace tusk {

// Runs a three-beat scene as a routine: clip 0 at once, clip 1 with the sound after 2.0 seconds,
// and clip 0 again at about 3.7. A hook runs before each clip, which CutSceneAnimatorSpline uses
// to start, hold and resume its path.
void CutSceneAnimator::Describe(ComponentTypeBuilder<CutSceneAnimator>& type) {
    type.Field("animationClips", &CutSceneAnimator::animationClips).Field("audioS", &CutSceneAnimator::audioS);
}

void CutSceneAnimator::Start() {
    // Looked up before the routine starts, because its first beat already plays on it.
    anim = GetGameObject().GetComponent<ClipPlayer>();
    StartRoutine(CallCutScene());
}

Routine CutSceneAnimator::CallCutScene() {
    BeforeOpening();
    cut_scene::PlayClip(anim, animationClips, 0);
    co_await WaitForSeconds{kOpeningSeconds};
    BeforeCall();
    cut_scene::PlayClip(anim, animationClips, 1);
    cut_scene::PlaySound(audioS);
    co_await WaitForSeconds{kCallSeconds};
    BeforeSettling();
    cut_scene::PlayClip(anim, animationClips, 0);
}

}  // namespace tusk
