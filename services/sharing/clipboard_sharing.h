// ClipboardSharing: the desktop's sharing — the message goes to the clipboard and a short notice says so.
//
//   auto sharing = std::make_unique<ClipboardSharing>(engine);  // copies with the window's clipboard
//   ui.AddOverlay(*sharing);                                     // the notice is drawn over the UI
//   Sharing& shared = engine.AddSystem(std::move(sharing));
#pragma once

#include <functional>
#include <string>

#include "engine/core/engine_system.h"
#include "engine/ui/ui_overlay.h"
#include "services/sharing/sharing.h"

namespace tusk {

class Engine;

class ClipboardSharing final : public EngineSystem, public Sharing, public UiOverlay {
public:
    // Puts the text on the clipboard; false, with the reason, when it could not.
    using Copier = std::function<bool(const std::string& text, std::string* whyNot)>;
    static constexpr double kNoticeSeconds = 2.5;  // real time

    // Without a copier the window's clipboard is used.
    explicit ClipboardSharing(Engine& engine, Copier copier = {});

    void ShareText(const ShareMessage& message) override;

    // The notice on screen now, or empty once its time is up.
    std::string Notice() const;

    // UiOverlay: the notice is a banner at the bottom of the window; presses pass through it.
    void AppendOverlay(Vec2 screenSize, UiDrawList& out) const override;
    bool CoversPoint(Vec2, Vec2) const override { return false; }
    void PressOverlay(Vec2, Vec2) override {}

private:
    Engine& engine;
    Copier copier;
    std::string notice;
    double noticeEndsAtSeconds = 0;  // unscaled time
};

}  // namespace tusk
