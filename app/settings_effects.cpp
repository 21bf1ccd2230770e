// SettingsEffects: each changed choice to the system it belongs to.
#include "app/settings_effects.h"

#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/platform/sdl_platform.h"
#include "engine/render/renderer.h"
#include "services/analytics/local_analytics_service.h"

namespace tusk {

// Pushes the player's choices to whichever of the audio, window, renderer and analytics systems
// are present, passing on only what differs from the last choices applied. FollowPlayerSettings
// applies them once and then at every announced change.
RenderQuality RenderQualityFor(GraphicsQuality quality) {
    switch (quality) {
        case GraphicsQuality::Low: return {0.5f, false, false};
        case GraphicsQuality::Medium: return {0.75f, true, true};
        case GraphicsQuality::High: return {1.0f, true, true};
    }
    return {};
}

void SettingsEffects::Apply(const PlayerChoices& choices) {
    const bool first = !applied;
    if (targets.audio && (first || applied->sound != choices.sound))
        targets.audio->SetOutputVolume(choices.sound.masterVolume);
    // The first pass only records the window choice, so a later change has something to be
    // compared with.
    if (targets.platform && !first && applied->display.fullscreen != choices.display.fullscreen)
        targets.platform->SetFullscreen(choices.display.fullscreen);
    if (targets.renderer && (first || applied->display.quality != choices.display.quality))
        targets.renderer->SetQuality(RenderQualityFor(choices.display.quality));
    // The service read its own switch from the same file when it was made.
    if (targets.analytics && !first && applied->analytics != choices.analytics)
        targets.analytics->SetEnabled(choices.analytics);
    // Stored last, because the comparisons above need the previous choices.
    applied = choices;
}

void FollowPlayerSettings(PlayerSettings& settings, SettingsEffects::Targets targets) {
    // Shared, so that copies of the listener keep one memory of what was applied.
    auto effects = std::make_shared<SettingsEffects>(targets);
    effects->Apply(settings.Choices());
    settings.onChanged.AddListener([effects, &settings] { effects->Apply(settings.Choices()); });
}

}  // namespace tusk
