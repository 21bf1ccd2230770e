// SettingsEffects: the player's settings carried to the systems outside the kit — sound level, window,
// graphics quality and the analytics switch — once at start and again at every change.
#pragma once

#include <optional>

#include "engine/render/render_quality.h"
#include "kit/settings/player_settings.h"

namespace tusk {

class AudioSystem;
class LocalAnalyticsService;
class Renderer;
class SdlPlatform;

// What the renderer leaves out at each of the player's qualities.
RenderQuality RenderQualityFor(GraphicsQuality quality);

// Any system may be missing (headless runs have no window or renderer). Each choice is applied only
// when it differs from the one applied before, so that a volume change does not undo a fullscreen
// flag or F11, and the first Apply sets everything but the window, which starts as the options say.
class SettingsEffects {
public:
    struct Targets {
        AudioSystem* audio = nullptr;
        SdlPlatform* platform = nullptr;
        Renderer* renderer = nullptr;
        LocalAnalyticsService* analytics = nullptr;
    };

    explicit SettingsEffects(Targets targets) : targets(targets) {}
    void Apply(const PlayerChoices& choices);

private:
    Targets targets;
    std::optional<PlayerChoices> applied;
};

// Applies `settings` now and after every change it announces; the effects live in the listener.
void FollowPlayerSettings(PlayerSettings& settings, SettingsEffects::Targets targets);

}  // namespace tusk
