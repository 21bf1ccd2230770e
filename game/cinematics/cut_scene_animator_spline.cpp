// CutSceneAnimatorSpline: the path moves that go with the animator's three beats.
#include "game/cinematics/cut_scene_animator_spline.h"

#include "engine/anim/anim_content.h"
#include "engine/audio/audio_source.h"
#include "engine/content/field_codecs.h"
#include "kit/path/waypoint_path_mover.h"

namespace tusk {

void CutSceneAnimatorSpline::Describe(ComponentTypeBuilder<CutSceneAnimatorSpline>& type) {
    using Self = CutSceneAnimatorSpline;
    // The animator's own fields, named with their type so they bind on this type too.
    type.Field<cut_scene::Clips>("animationClips", &Self::animationClips)
        .Field<Ref<AudioSource>>("audioS", &Self::audioS)
        .Field("splineM", &Self::splineM);
}

void CutSceneAnimatorSpline::BeforeOpening() { cut_scene::SetOff(splineM); }

void CutSceneAnimatorSpline::BeforeCall() { cut_scene::Hold(splineM); }

void CutSceneAnimatorSpline::BeforeSettling() { cut_scene::Resume(splineM); }

}  // namespace tusk
