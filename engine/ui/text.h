// Text: a label drawn in its rect with size, colour, alignment, wrapping and an optional drop shadow.
#pragma once

#include <string>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_draw_list.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;
struct UiNode;

class Text : public Component {
public:
    std::string text;
    float fontSize = 24;  // canvas units
    Color color;
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool wrap = true;
    bool bold = false;
    bool shadow = false;
    Color shadowColor{0, 0, 0, 0.5f};
    Vec2 shadowOffset{2, 2};  // canvas units, y down
    // Labels let presses through to the button behind them.
    bool raycastTarget = false;

    void SetText(std::string newText) { text = std::move(newText); }
    void SetColor(Color newColor) { color = newColor; }

    UiDrawItem MakeDrawItem(const UiNode& node) const;

    static void Describe(ComponentTypeBuilder<Text>& type);
};

}  // namespace tusk
