// Slider: a value between two bounds shown as a bar (loading bars, health bars); display only.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_list.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;
struct UiNode;

// Draws its background over its own rect, then the fill growing from the left across the fill
// area: `fillRect`'s rect when set and shown (an inset track), else its own rect. It takes no presses.
class Slider : public Component {
public:
    float minValue = 0;
    float maxValue = 1;
    float value = 0;  // kept within the bounds by SetValue and at Awake
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;
    Color backgroundColor{0.15f, 0.15f, 0.15f, 0.8f};
    Color fillColor{1, 1, 1, 1};
    float cornerRadius = 0;  // canvas units

    // Clamped to the bounds, and rounded when wholeNumbers.
    void SetValue(float newValue);
    // Where the value lies between the bounds, 0..1 (0 when the bounds are equal).
    float NormalizedValue() const;

    void AppendDrawItems(const UiNode& node, const ScreenRect& fillArea, UiDrawList& out) const;

    static void Describe(ComponentTypeBuilder<Slider>& type);

protected:
    void Awake() override;
};

}  // namespace tusk
