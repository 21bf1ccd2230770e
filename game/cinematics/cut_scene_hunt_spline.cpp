// CutSceneHuntSpline: the first animal stirs, the second answers, and all four set off at once.
#include "game/cinematics/cut_scene_hunt_spline.h"

#include "engine/anim/anim_content.h"
#include "engine/anim/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/content/field_codecs.h"
#include "kit/path/waypoint_path_mover.h"

namespace tusk {

// Runs a four-animal scene as one routine: animal 1 starts with the first sound, animal 2 joins
// after 2.0 seconds, and at about 4.1 seconds SetOffTogether switches clips and sound and starts
// the paths.
void CutSceneHuntSpline::Describe(ComponentTypeBuilder<CutSceneHuntSpline>& type) {
    using Self = CutSceneHuntSpline;
    type.Field("anim1", &Self::anim1)
        .Field("anim2", &Self::anim2)
        .Field("anim3", &Self::anim3)
        .Field("anim4", &Self::anim4)
        .Field("animationClips1", &Self::animationClips1)
        .Field("animationClips2", &Self::animationClips2)
        .Field("audioS1", &Self::audioS1)
        .Field("audioS2", &Self::audioS2)
        .Field("splineM1", &Self::splineM1)
        .Field("splineM2", &Self::splineM2)
        .Field("splineM3", &Self::splineM3)
        .Field("splineM4", &Self::splineM4);
}

void CutSceneHuntSpline::Start() { StartRoutine(CallCutScene()); }

Routine CutSceneHuntSpline::CallCutScene() {
    cut_scene::PlayClip(anim1, animationClips1, 0);
    // Nothing stops this sound during the two waits; SetOffTogether does so just before the second
    // one starts.
    cut_scene::PlaySound(audioS1);
    co_await WaitForSeconds{kFirstStirsSeconds};
    cut_scene::PlayClip(anim2, animationClips2, 0);
    co_await WaitForSeconds{kSecondStirsSeconds};
    // No wait separates the steps inside this call, so the animals leave together.
    SetOffTogether();
}

// One frame, in this order: the clips, the change of sound, then the four paths.
void CutSceneHuntSpline::SetOffTogether() {
    // Animal 2 is left out because its clips come from its own list. For animals 3 and 4 this is
    // the first clip the scene plays.
    for (const Ref<ClipPlayer>* player : {&anim1, &anim3, &anim4}) cut_scene::PlayClip(*player, animationClips1, 1);
    cut_scene::PlayClip(anim2, animationClips2, 1);
    cut_scene::StopSound(audioS1);
    cut_scene::PlaySound(audioS2);
    for (const Ref<WaypointPathMover>* mover : {&splineM1, &splineM2, &splineM3, &splineM4}) cut_scene::SetOff(*mover);
}

}  // namespace tusk
