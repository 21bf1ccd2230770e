// CutSceneAnimator: one animal of a level's intro that plays a clip, calls with a second clip, and settles back.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/cinematics/cut_scene_steps.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;

// Plays once, from the first time its object is shown; hiding the object ends whatever is left of it, and
// showing it again does not replay it. Every wait is game time, so the scene stops with the game.
class CutSceneAnimator : public Component {
public:
    static void Describe(ComponentTypeBuilder<CutSceneAnimator>& type);

    Ref<ClipPlayer> anim;  // the clip player of this object, found at start
    // 0 before and after the call, 1 during it; played by their names.
    cut_scene::Clips animationClips;
    Ref<AudioSource> audioS;  // the call, played with clip 1

    static constexpr float kOpeningSeconds = 2.0f;  // game time before the call
    static constexpr float kCallSeconds = 1.7f;     // game time the call lasts

protected:
    void Start() override;

    // The three beats, each run just before the beat's clip: a model that walks a path moves with them.
    virtual void BeforeOpening() {}
    virtual void BeforeCall() {}
    virtual void BeforeSettling() {}

private:
    Routine CallCutScene();
};

}  // namespace tusk
