// Selectable: state colours and whether a press is accepted.
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/detail/ui_node.h"

namespace tusk {

// Decides whether a control takes a press and which colour tints its image. UiSystem passes the
// answer of AcceptsPressAt to StateColor, where not accepting outranks pressed, and pressed
// outranks hovered.
Image* Selectable::TargetImage() const {
    if (Image* target = targetGraphic.Get()) return target;
    return GetGameObject().GetComponent<Image>();
}

bool Selectable::AcceptsPressAt(const UiNode& node) const {
    return interactable && IsActiveAndEnabled() && node.interactable && node.blocksRaycasts;
}

Color Selectable::StateColor(bool accepts, bool pressed, bool hovered) const {
    if (!accepts) return disabledColor;
    if (pressed) return pressedColor;
    return hovered ? highlightedColor : normalColor;
}

}  // namespace tusk
