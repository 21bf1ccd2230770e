// Image: fill clamping and its draw item.
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/ui/detail/ui_color.h"
#include "engine/ui/detail/ui_field_codecs.h"
#include "engine/ui/detail/ui_node.h"

namespace tusk {

// Keeps the fill within 0 to 1 and turns the image's fields into a draw item for a laid-out node.
// Position, scale and group opacity come from the node, while the tint comes from the caller.
void Image::SetFillAmount(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }

void Image::Awake() { SetFillAmount(fillAmount); }

UiDrawItem Image::MakeDrawItem(const UiNode& node, Color tint) const {
    UiDrawItem item;
    item.kind = UiDrawItem::Kind::Image;
    item.rect = node.rect;
    // Tint and group opacity both scale alpha: 0.8 with tint alpha 0.5 and node alpha 0.5 gives
    // 0.2.
    item.color = Faded(Tinted(color, tint), node.alpha);
    item.cornerRadius = cornerRadius * node.pixelsPerUnit.y;
    item.icon = icon;
    item.fill = fillMethod;
    // Clamped again because the field is public and can be written without SetFillAmount.
    item.fillAmount = std::clamp(fillAmount, 0.0f, 1.0f);
    item.fillClockwise = fillClockwise;
    item.fillFromRight = fillFromRight;
    return item;
}

void Image::Describe(ComponentTypeBuilder<Image>& type) {
    type.Field("color", &Image::color)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillFromRight", &Image::fillFromRight)
        .Field("cornerRadius", &Image::cornerRadius)
        .Field("icon", &Image::icon)
        .Field("raycastTarget", &Image::raycastTarget);
}

}  // namespace tusk
