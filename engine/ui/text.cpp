// Text: its draw item, scaled to the canvas.
#include "engine/ui/text.h"

#include "engine/ui/detail/ui_color.h"
#include "engine/ui/detail/ui_field_codecs.h"
#include "engine/ui/detail/ui_node.h"

namespace tusk {

// Turns a label into one draw item for the renderer, converting canvas units to pixels with the
// node's scale. UiSystem asks for it each time it builds the draw list, so changes to the fields
// show in the next list.
UiDrawItem Text::MakeDrawItem(const UiNode& node) const {
    UiDrawItem item;
    item.kind = UiDrawItem::Kind::Text;
    item.rect = node.rect;
    item.color = Faded(color, node.alpha);
    item.text = text;
    // Font size follows the vertical scale only: 24 units at 1.5 pixels per unit become 36 pixels.
    item.fontSize = fontSize * node.pixelsPerUnit.y;
    item.alignment = alignment;
    item.wrap = wrap;
    item.bold = bold;
    item.shadow = shadow;
    // Faded by the same node alpha as the label, so text and shadow disappear together.
    item.shadowColor = Faded(shadowColor, node.alpha);
    item.shadowOffset = shadowOffset * node.pixelsPerUnit;
    return item;
}

void Text::Describe(ComponentTypeBuilder<Text>& type) {
    type.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("color", &Text::color)
        .Field("alignment", &Text::alignment)
        .Field("wrap", &Text::wrap)
        .Field("bold", &Text::bold)
        .Field("shadow", &Text::shadow)
        .Field("shadowColor", &Text::shadowColor)
        .Field("shadowOffset", &Text::shadowOffset)
        .Field("raycastTarget", &Text::raycastTarget);
}

}  // namespace tusk
