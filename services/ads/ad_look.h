// Ad look: how the local network's house ads are laid out and drawn with the UI's draw items.
#pragma once

#include <string>

#include "engine/ui/ui_draw_list.h"
#include "services/ads/ad_types.h"
#include "services/ads/house_creative.h"

namespace tusk {

// A full-screen ad covers the window; these are the parts a press can reach.
struct FullScreenAdLayout {
    ScreenRect window;
    ScreenRect close;   // the close button (or, on a rewarded ad, the count-down ring in its place)
    ScreenRect action;  // the call-to-action button
};
FullScreenAdLayout LayoutFullScreenAd(Vec2 screenSize);

// Where a banner (320x50 at 720 px high) or an MREC (300x250) sits.
ScreenRect AdViewRect(AdFormat format, AdViewPosition position, Vec2 screenSize);

struct FullScreenAdLook {
    const HouseCreative* creative = nullptr;
    AdFormat format = AdFormat::Interstitial;
    std::string networkName;
    bool closeShown = false;
    double countdownLeftSeconds = 0;  // rewarded: until the reward, 0 once earned
    double countdownSeconds = 0;      // rewarded: the whole count-down
};

void DrawFullScreenAd(const FullScreenAdLook& look, Vec2 screenSize, UiDrawList& out);
void DrawAdView(const HouseCreative& creative, AdFormat format, const ScreenRect& rect, UiDrawList& out);

}  // namespace tusk
