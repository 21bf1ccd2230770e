// Review dialog look: a dimmed screen, a dark rounded panel, five stars and two buttons, sized for 720 px high.
#include "services/review/review_dialog_look.h"

#include <string>

namespace tusk {
namespace {

// Computes the dialog's rectangles from the screen size and turns them into draw items. Layout is
// separate from drawing so that press handling can test the same rectangles that are painted. Both
// scale by screen height over 720, and neither keeps any state between calls.
const Color kShade{0, 0, 0, 0.55f};
const Color kPanel{0.11f, 0.14f, 0.12f, 1};
const Color kGold{1.0f, 0.83f, 0.43f, 1};  // the coin and gift colour of the menus
const Color kUnlit{0.36f, 0.38f, 0.36f, 1};
const Color kRate{0.15f, 0.6f, 0.32f, 1};
const Color kNotNow{0.27f, 0.3f, 0.28f, 1};

UiDrawItem Box(ScreenRect rect, Color color, float cornerRadius, std::string icon = {}) {
    UiDrawItem item;
    item.rect = rect;
    item.color = color;
    item.cornerRadius = cornerRadius;
    item.icon = std::move(icon);
    return item;
}

// The shadow follows `bold`: the title and button captions get one, the plain hint line does not.
UiDrawItem Words(ScreenRect rect, std::string text, float fontSize, bool bold, Color color = {1, 1, 1, 1}) {
    UiDrawItem item;
    item.kind = UiDrawItem::Kind::Text;
    item.rect = rect;
    item.color = color;
    item.text = std::move(text);
    item.fontSize = fontSize;
    item.alignment = TextAlignment::MiddleCenter;
    item.bold = bold;
    item.shadow = bold;
    item.shadowColor = {0, 0, 0, 0.45f};
    return item;
}

}  // namespace

ReviewDialogLayout LayoutReviewDialog(Vec2 screenSize) {
    const float s = screenSize.y / 720.0f;
    ReviewDialogLayout layout;
    const float width = 520 * s, height = 330 * s;
    layout.panel = {(screenSize.x - width) / 2, (screenSize.y - height) / 2, width, height};
    const float star = 62 * s, gap = 14 * s;
    // Centres the row of five stars and four gaps. At 1280x720 the panel starts at x = 380 and the
    // row is 5 * 62 + 4 * 14 = 366 wide, so it starts at 380 + (520 - 366) / 2 = 457.
    const float starsLeft = layout.panel.x + (width - 5 * star - 4 * gap) / 2;
    for (size_t i = 0; i < layout.stars.size(); ++i)
        layout.stars[i] = {starsLeft + i * (star + gap), layout.panel.y + 126 * s, star, star};
    const float button = 200 * s, buttonHeight = 60 * s, bottom = layout.panel.y + height - buttonHeight - 28 * s;
    // The buttons sit 12 units either side of the panel's middle: at 1280x720, "Not now" spans 428
    // to 628 and "Rate" starts at 652.
    layout.notNow = {layout.panel.x + width / 2 - button - 12 * s, bottom, button, buttonHeight};
    layout.rate = {layout.panel.x + width / 2 + 12 * s, bottom, button, buttonHeight};
    return layout;
}

void DrawReviewDialog(int stars, Vec2 screenSize, UiDrawList& out) {
    const float s = screenSize.y / 720.0f;
    const ReviewDialogLayout layout = LayoutReviewDialog(screenSize);
    const ScreenRect& panel = layout.panel;
    // Items are added from back to front: the shade, the panel, then what lies on it, with each
    // caption after its button.
    out.push_back(Box({0, 0, screenSize.x, screenSize.y}, kShade, 0));
    out.push_back(Box(panel, kPanel, 26 * s));
    out.push_back(Words({panel.x, panel.y + 26 * s, panel.width, 44 * s}, "Enjoying Tuskmoor?", 34 * s, true));
    out.push_back(Words({panel.x, panel.y + 72 * s, panel.width, 36 * s}, "Tap the stars, then rate us on the store.",
                        21 * s, false, {0.85f, 0.88f, 0.85f, 1}));
    for (size_t i = 0; i < layout.stars.size(); ++i)
        out.push_back(Box(layout.stars[i], static_cast<int>(i) < stars ? kGold : kUnlit, 0, "star"));
    out.push_back(Box(layout.notNow, kNotNow, 30 * s));
    out.push_back(Words(layout.notNow, "Not now", 26 * s, true));
    Color rate = kRate;
    // Only the alpha changes; the press itself is turned down by the service while no star is
    // picked.
    if (stars == 0) rate.a = 0.45f;
    out.push_back(Box(layout.rate, rate, 30 * s));
    out.push_back(Words(layout.rate, "Rate", 26 * s, true, {1, 1, 1, stars == 0 ? 0.6f : 1.0f}));
}

}  // namespace tusk
