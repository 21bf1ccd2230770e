// Selectable: what buttons and toggles share — the interactable switch and the state colours of their image.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;
struct UiNode;

// A press on its object or any graphic under it goes to it; releasing over it completes the click.
class Selectable : public Component {
public:
    bool interactable = true;
    // Multiplied into the target image's own colour, by state.
    Color normalColor{1, 1, 1, 1};
    // Under the mouse, not pressed: a touch brighter, so the pointer shows what it would press.
    Color highlightedColor{1.18f, 1.18f, 1.18f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // The image that shows the state; empty means the Image on this object.
    Ref<Image> targetGraphic;

    Image* TargetImage() const;
    // Takes presses at `node` (its laid-out place): itself and its canvas groups allow it.
    bool AcceptsPressAt(const UiNode& node) const;
    // Pressed wins over hovered.
    Color StateColor(bool accepts, bool pressed, bool hovered) const;

    // A completed press (or an automation click).
    virtual void Click() = 0;

protected:
    // The shared fields, for the Describe of each kind.
    template <class T>
    static void DescribeSelectable(ComponentTypeBuilder<T>& type) {
        type.template Field<bool>("interactable", &T::interactable)
            .template Field<Color>("normalColor", &T::normalColor)
            .template Field<Color>("highlightedColor", &T::highlightedColor)
            .template Field<Color>("pressedColor", &T::pressedColor)
            .template Field<Color>("disabledColor", &T::disabledColor)
            .template Field<Ref<Image>>("targetGraphic", &T::targetGraphic);
    }
};

}  // namespace tusk
