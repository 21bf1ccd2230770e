// CanvasGroup: opacity and input switches for an object and everything under it.
#pragma once

#include "engine/core/component.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;

// Groups nest: alphas multiply, and a false switch anywhere above wins. Only groups inside the
// canvas (on the canvas object or below) count.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    // False: buttons and toggles under it keep their place on top but ignore presses.
    bool interactable = true;
    // False: presses pass through its graphics to whatever lies behind (UI or game).
    bool blocksRaycasts = true;

    static void Describe(ComponentTypeBuilder<CanvasGroup>& type);
};

}  // namespace tusk
