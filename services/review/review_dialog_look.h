// Review dialog look: the local rating dialog laid out and drawn with the UI's draw items, in the game's colours.
#pragma once

#include <array>

#include "engine/ui/ui_draw_list.h"

namespace tusk {

// The parts a press can reach.
struct ReviewDialogLayout {
    ScreenRect panel;
    std::array<ScreenRect, 5> stars;
    ScreenRect notNow;
    ScreenRect rate;
};
ReviewDialogLayout LayoutReviewDialog(Vec2 screenSize);

// `stars` 0..5 are lit; "Rate" is dimmed until at least one is.
void DrawReviewDialog(int stars, Vec2 screenSize, UiDrawList& out);

}  // namespace tusk
