// ClipboardSharing: copying, the log line, and the notice's look.
#include "services/sharing/clipboard_sharing.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/clipboard.h"

namespace tusk {

// Copies a share message through `copier` and keeps a notice of the outcome with the time it ends.
// Drawing asks Notice() on each call, so the banner vanishes once the unscaled clock passes that
// time, with no timer to cancel.
ClipboardSharing::ClipboardSharing(Engine& engine, Copier copier)
    : engine(engine), copier(copier ? std::move(copier) : Copier(SetClipboardText)) {}

void ClipboardSharing::ShareText(const ShareMessage& message) {
    std::string whyNot;
    if (copier(ShareTextOf(message), &whyNot)) {
        notice = "Copied: paste it anywhere to share";
        log::Write("Share: the message is on the clipboard");
    } else {
        notice = "Could not copy to the clipboard";
        log::Write(fmt::format("Share: the message was not copied: {}", whyNot));
    }
    // Set for success and failure alike. A second share replaces the text and restarts the time:
    // shared at 10.0, the notice is gone at 12.5.
    noticeEndsAtSeconds = engine.time.unscaledTime + kNoticeSeconds;
}

std::string ClipboardSharing::Notice() const {
    return engine.time.unscaledTime < noticeEndsAtSeconds ? notice : std::string();
}

void ClipboardSharing::AppendOverlay(Vec2 screenSize, UiDrawList& out) const {
    const std::string shown = Notice();
    if (shown.empty()) return;
    const float scale = screenSize.y / 720.0f;  // laid out for 720 px high, like the menus
    // Above the menus' bottom row, clear of the buttons in its corners.
    const float width = std::min(screenSize.x - 40 * scale, 440 * scale), height = 52 * scale;
    const ScreenRect rect{(screenSize.x - width) / 2, screenSize.y - height - 100 * scale, width, height};
    UiDrawItem panel;
    panel.rect = rect;
    panel.color = Color{0.08f, 0.1f, 0.12f, 0.92f};
    panel.cornerRadius = height / 2;
    out.push_back(panel);
    UiDrawItem text;
    text.kind = UiDrawItem::Kind::Text;
    text.rect = rect;
    text.color = Color{1, 1, 1, 1};
    text.text = shown;
    text.fontSize = 21 * scale;
    text.alignment = TextAlignment::MiddleCenter;
    text.wrap = false;
    out.push_back(text);
}

}  // namespace tusk
