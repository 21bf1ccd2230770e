// CutSceneAnimatorSpline: a CutSceneAnimator whose animal walks a path and stands still on it for its call.
#pragma once

#include "engine/core/ref.h"
#include "game/cinematics/cut_scene_animator.h"

namespace tusk {

class WaypointPathMover;

// Sets off from the start of the path with clip 0, holds where it is for the call, and walks on from
// that same place with clip 0 again.
class CutSceneAnimatorSpline : public CutSceneAnimator {
public:
    static void Describe(ComponentTypeBuilder<CutSceneAnimatorSpline>& type);

    Ref<WaypointPathMover> splineM;

protected:
    void BeforeOpening() override;
    void BeforeCall() override;
    void BeforeSettling() override;
};

}  // namespace tusk
