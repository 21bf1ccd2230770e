// Image: a coloured, optionally rounded rectangle or icon that can show part of itself (fill).
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_draw_list.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;
struct UiNode;

class Image : public Component {
public:
    Color color;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;  // 0..1, kept in range by SetFillAmount and at Awake
    bool fillClockwise = true;
    bool fillFromRight = false;
    float cornerRadius = 0;  // canvas units
    std::string icon;        // a named icon the renderer draws; "" for a plain rectangle
    // Takes presses (and hides what is behind it from them); off for pure decoration.
    bool raycastTarget = true;

    void SetFillAmount(float amount);
    void SetColor(Color newColor) { color = newColor; }

    // Its draw item at `node`, its colour multiplied by `tint` (a button's state colour).
    UiDrawItem MakeDrawItem(const UiNode& node, Color tint) const;

    static void Describe(ComponentTypeBuilder<Image>& type);

protected:
    void Awake() override;
};

}  // namespace tusk
