// Ad look: the house ads' layout and draw items — full-screen cards, banners and MRECs.
#include "services/ads/ad_look.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace tusk {
namespace {

const Color kWhite{1, 1, 1, 1};
const Color kInk{0.07f, 0.07f, 0.08f, 1};
const Color kMuted{0.82f, 0.84f, 0.86f, 1};

// Everything is laid out for a 1280x720 window and scaled to fit inside the real one, as the game's
// canvases are: by the height on wide windows, by the width on narrow (4:3, portrait) ones.
float ScaleFor(Vec2 screenSize) { return std::max(0.4f, std::min(screenSize.x / 1280.0f, screenSize.y / 720.0f)); }

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
Color Darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

void Panel(UiDrawList& out, const ScreenRect& rect, const Color& color, float radius, const std::string& icon = "") {
    UiDrawItem item;
    item.rect = rect;
    item.color = color;
    item.cornerRadius = radius;
    item.icon = icon;
    out.push_back(std::move(item));
}

void Label(UiDrawList& out, const ScreenRect& rect, const std::string& text, float size, const Color& color,
           TextAlignment alignment, bool bold, bool shadow = false) {
    UiDrawItem item;
    item.kind = UiDrawItem::Kind::Text;
    item.rect = rect;
    item.text = text;
    item.fontSize = size;
    item.color = color;
    item.alignment = alignment;
    item.bold = bold;
    item.shadow = shadow;
    out.push_back(std::move(item));
}

// The small "Ad" tag every ad carries.
void Badge(UiDrawList& out, Vec2 corner, float s, const Color& accent) {
    const ScreenRect rect{corner.x, corner.y, 38 * s, 22 * s};
    Panel(out, rect, accent, 5 * s);
    Label(out, rect, "Ad", 14 * s, kInk, TextAlignment::MiddleCenter, true);
}

void CloseOrCountdown(const FullScreenAdLook& look, const ScreenRect& close, float s, UiDrawList& out) {
    const HouseCreative& creative = *look.creative;
    const bool counting = look.format == AdFormat::Rewarded && look.countdownLeftSeconds > 0;
    if (counting) {
        Panel(out, close, WithAlpha(kInk, 0.55f), close.width / 2, "circle");
        UiDrawItem ring;
        ring.rect = close;
        ring.color = creative.accent;
        ring.icon = "ring";
        ring.fill = FillMethod::Radial360;
        ring.fillAmount = static_cast<float>(1 - look.countdownLeftSeconds / std::max(0.001, look.countdownSeconds));
        out.push_back(std::move(ring));
        const int seconds = static_cast<int>(std::ceil(look.countdownLeftSeconds));
        Label(out, close, std::to_string(seconds), 24 * s, kWhite, TextAlignment::MiddleCenter, true);
        Label(out, {close.x - 330 * s, close.y, 316 * s, close.height}, fmt::format("Reward in {} s", seconds),
              22 * s, kMuted, TextAlignment::MiddleRight, false, true);
        return;
    }
    if (look.format == AdFormat::Rewarded)
        Label(out, {close.x - 330 * s, close.y, 316 * s, close.height}, "Reward earned!", 24 * s, creative.accent,
              TextAlignment::MiddleRight, true, true);
    if (!look.closeShown) return;
    Panel(out, close, WithAlpha(kInk, 0.7f), close.width / 2, "circle");
    const float inset = close.width * 0.3f;
    Panel(out, {close.x + inset, close.y + inset, close.width - 2 * inset, close.height - 2 * inset}, kWhite, 0, "cross");
}

}  // namespace

FullScreenAdLayout LayoutFullScreenAd(Vec2 screenSize) {
    const float s = ScaleFor(screenSize);
    FullScreenAdLayout layout;
    layout.window = {0, 0, screenSize.x, screenSize.y};
    const float closeSize = 56 * s;
    layout.close = {screenSize.x - closeSize - 24 * s, 24 * s, closeSize, closeSize};
    const float actionWidth = 360 * s, actionHeight = 84 * s;
    layout.action = {(screenSize.x - actionWidth) / 2, screenSize.y * 0.78f - actionHeight / 2, actionWidth, actionHeight};
    return layout;
}

ScreenRect AdViewRect(AdFormat format, AdViewPosition position, Vec2 screenSize) {
    const float s = ScaleFor(screenSize);
    const Vec2 size = format == AdFormat::MRec ? Vec2(300 * s, 250 * s) : Vec2(320 * s, 50 * s);
    if (position == AdViewPosition::TopCenter) return {(screenSize.x - size.x) / 2, 0, size.x, size.y};
    return {0, screenSize.y - size.y, size.x, size.y};
}

void DrawFullScreenAd(const FullScreenAdLook& look, Vec2 screenSize, UiDrawList& out) {
    const HouseCreative& creative = *look.creative;
    const float s = ScaleFor(screenSize);
    const FullScreenAdLayout layout = LayoutFullScreenAd(screenSize);
    const float cx = screenSize.x / 2;

    Panel(out, layout.window, creative.background, 0);
    // A lighter band behind the hero, so the picture stands on a stage rather than a flat fill.
    Panel(out, {0, screenSize.y * 0.08f, screenSize.x, screenSize.y * 0.46f}, WithAlpha(creative.accent, 0.10f), 0);
    const float glow = 300 * s;
    Panel(out, {cx - glow / 2, screenSize.y * 0.31f - glow / 2, glow, glow}, WithAlpha(creative.accent, 0.22f), 0, "circle");
    const float hero = 200 * s;
    Panel(out, {cx - hero / 2, screenSize.y * 0.31f - hero / 2, hero, hero}, creative.accent, 0, creative.icon);

    Label(out, {0, screenSize.y * 0.53f, screenSize.x, 72 * s}, creative.headline, 60 * s, kWhite,
          TextAlignment::MiddleCenter, true, true);
    Label(out, {cx - 420 * s, screenSize.y * 0.53f + 74 * s, 840 * s, 40 * s}, creative.body, 26 * s, kMuted,
          TextAlignment::MiddleCenter, false);

    Panel(out, {layout.action.x, layout.action.y + 6 * s, layout.action.width, layout.action.height},
          Darker(creative.accent, 0.55f), layout.action.height / 2);
    Panel(out, layout.action, creative.accent, layout.action.height / 2);
    Label(out, layout.action, creative.action, 32 * s, kInk, TextAlignment::MiddleCenter, true);

    Badge(out, {24 * s, 24 * s}, s, creative.accent);
    Label(out, {0, screenSize.y - 44 * s, screenSize.x, 30 * s}, "Sponsored by " + look.networkName, 16 * s,
          WithAlpha(kMuted, 0.8f), TextAlignment::MiddleCenter, false);
    CloseOrCountdown(look, layout.close, s, out);
}

void DrawAdView(const HouseCreative& creative, AdFormat format, const ScreenRect& rect, UiDrawList& out) {
    const float s = rect.height / (format == AdFormat::MRec ? 250.0f : 50.0f);
    Panel(out, rect, creative.background, 8 * s);
    if (format == AdFormat::Banner) {
        const float icon = 36 * s;
        Panel(out, {rect.x + 8 * s, rect.y + 7 * s, icon, icon}, creative.accent, 0, creative.icon);
        Label(out, {rect.x + 52 * s, rect.y + 4 * s, 170 * s, 24 * s}, creative.headline, 18 * s, kWhite,
              TextAlignment::MiddleLeft, true);
        Label(out, {rect.x + 52 * s, rect.y + 26 * s, 170 * s, 18 * s}, "Sponsored", 12 * s, kMuted,
              TextAlignment::MiddleLeft, false);
        const ScreenRect action{rect.x + rect.width - 92 * s, rect.y + 10 * s, 84 * s, 30 * s};
        Panel(out, action, creative.accent, 15 * s);
        Label(out, action, creative.action, 13 * s, kInk, TextAlignment::MiddleCenter, true);
        return;
    }
    const float icon = 96 * s;
    Panel(out, {rect.x + (rect.width - icon) / 2, rect.y + 16 * s, icon, icon}, creative.accent, 0, creative.icon);
    Label(out, {rect.x, rect.y + 118 * s, rect.width, 32 * s}, creative.headline, 26 * s, kWhite,
          TextAlignment::MiddleCenter, true);
    Label(out, {rect.x + 14 * s, rect.y + 150 * s, rect.width - 28 * s, 44 * s}, creative.body, 14 * s, kMuted,
          TextAlignment::UpperCenter, false);
    const ScreenRect action{rect.x + 50 * s, rect.y + 198 * s, rect.width - 100 * s, 38 * s};
    Panel(out, action, creative.accent, 19 * s);
    Label(out, action, creative.action, 17 * s, kInk, TextAlignment::MiddleCenter, true);
    Badge(out, {rect.x + 8 * s, rect.y + 8 * s}, s * 0.8f, creative.accent);
}

}  // namespace tusk
