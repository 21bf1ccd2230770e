// CutSceneHuntSpline: four animals of a level's intro that stir one after the other, then set off together.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/cinematics/cut_scene_steps.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;

// Animals 1, 3 and 4 share their two clips; animal 2 (the leader, say) has its own. Plays once, from the
// first time its object is shown, on game time; hiding the object ends what is left of it.
class CutSceneHuntSpline : public Component {
public:
    static void Describe(ComponentTypeBuilder<CutSceneHuntSpline>& type);

    Ref<ClipPlayer> anim1, anim2, anim3, anim4;
    cut_scene::Clips animationClips1;  // 0 while they wait, 1 as they go; for anim1, anim3, anim4
    cut_scene::Clips animationClips2;  // the same for anim2
    Ref<AudioSource> audioS1;          // the waiting part
    Ref<AudioSource> audioS2;          // the setting off
    Ref<WaypointPathMover> splineM1, splineM2, splineM3, splineM4;

    static constexpr float kFirstStirsSeconds = 2.0f;   // game time before the second animal stirs
    static constexpr float kSecondStirsSeconds = 2.1f;  // game time from then until they set off

protected:
    void Start() override;

private:
    Routine CallCutScene();
    void SetOffTogether();
};

}  // namespace tusk
