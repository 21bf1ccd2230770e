// UiNode: one UI object as laid out this moment: its rect, its scale and what its canvas groups allow.
#pragma once

#include "engine/core/math.h"
#include "engine/ui/ui_draw_list.h"

namespace tusk {

class GameObject;

struct UiNode {
    GameObject* object = nullptr;
    ScreenRect rect;
    Vec2 pixelsPerUnit{1, 1};  // canvas scale times the local scales above and at this object
    // The enclosing canvas groups (this object's own included), combined.
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace tusk
