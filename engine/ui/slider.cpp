// Slider: value clamping and its bar.
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/content/field_codecs.h"
#include "engine/ui/detail/ui_color.h"
#include "engine/ui/detail/ui_node.h"

namespace tusk {

// Keeps a slider's value inside its bounds and turns it into two draw items, a background and a
// fill cut to NormalizedValue. The bounds may be given in either order.
void Slider::SetValue(float newValue) {
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    if (wholeNumbers) newValue = std::round(newValue);
    // Clamping comes after rounding so the result cannot leave the bounds: with 0..10 and
    // wholeNumbers, 10.6 rounds to 11 and ends at 10.
    value = std::clamp(newValue, low, high);
}

float Slider::NormalizedValue() const {
    // Avoids dividing by zero. Reversed bounds still work: from 10 to 0, a value of 2.5 gives -7.5
    // / -10 = 0.75.
    if (maxValue == minValue) return 0;
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

// The described field is bound straight to the member, so a loaded value gets its rounding and
// clamping here.
void Slider::Awake() { SetValue(value); }

void Slider::AppendDrawItems(const UiNode& node, const ScreenRect& fillArea, UiDrawList& out) const {
    UiDrawItem bar;
    bar.kind = UiDrawItem::Kind::Image;
    bar.rect = node.rect;
    bar.color = Faded(backgroundColor, node.alpha);
    bar.cornerRadius = cornerRadius * node.pixelsPerUnit.y;
    out.push_back(bar);

    // The fill is the whole area cut by the renderer, so rounded ends keep their shape as it grows.
    bar.rect = fillArea;
    // The same item is reused, so the fill keeps the background's kind and corner radius.
    bar.color = Faded(fillColor, node.alpha);
    bar.fill = FillMethod::Horizontal;
    bar.fillAmount = NormalizedValue();
    out.push_back(bar);
}

void Slider::Describe(ComponentTypeBuilder<Slider>& type) {
    type.Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("value", &Slider::value)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("fillRect", &Slider::fillRect)
        .Field("backgroundColor", &Slider::backgroundColor)
        .Field("fillColor", &Slider::fillColor)
        .Field("cornerRadius", &Slider::cornerRadius);
}

}  // namespace tusk
