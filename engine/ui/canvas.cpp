// Canvas: reference-resolution scaling.
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/content/field_codecs.h"

namespace tusk {

float Canvas::ScaleFor(int screenWidth, int screenHeight) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 || screenHeight <= 0)
        return 1;
    // Blending in log space keeps a screen twice as wide and half as tall at scale 1 for 0.5.
    const float byWidth = std::log2(static_cast<float>(screenWidth) / referenceResolution.x);
    const float byHeight = std::log2(static_cast<float>(screenHeight) / referenceResolution.y);
    if (matchByAspect) return std::exp2(std::min(byWidth, byHeight));
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

void Canvas::Describe(ComponentTypeBuilder<Canvas>& type) {
    type.Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchByAspect", &Canvas::matchByAspect)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortOrder", &Canvas::sortOrder);
}

}  // namespace tusk
