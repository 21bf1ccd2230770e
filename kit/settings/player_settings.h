// PlayerSettings: the player's choices (look, view, sound, window, graphics, markers, analytics) kept in
// the settings file, apart from progress.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/event.h"

namespace tusk {

// For slow machines: Low draws half as far and leaves out snow and ground shadows, Medium draws less far.
enum class GraphicsQuality { Low, Medium, High };
// "low", "medium", "high": the names in the file.
const char* GraphicsQualityName(GraphicsQuality quality);

struct LookSettings {
    float mouseSensitivity = 0.12f;  // degrees of turn per pixel of mouse movement
    float touchSensitivity = 0.18f;  // degrees of turn per pixel of finger movement
    bool invertLook = false;         // moving up looks down
    float scopeSensitivity = 0.35f;  // multiplies either sensitivity while looking through a scope
    float fieldOfView = 62;          // the player's unscoped view, vertical degrees
    bool operator==(const LookSettings&) const = default;
};

struct SoundSettings {
    float masterVolume = 1;  // 0..1, over the menu's sound switch
    bool operator==(const SoundSettings&) const = default;
};

struct DisplaySettings {
    bool fullscreen = false;
    GraphicsQuality quality = GraphicsQuality::High;
    bool colourBlindMarkers = false;  // target markers told apart by shape and a colour-blind-safe palette
    bool operator==(const DisplaySettings&) const = default;
};

struct PlayerChoices {
    LookSettings look;
    SoundSettings sound;
    DisplaySettings display;
    bool analytics = true;  // the player's consent to keeping analytics events
    bool offlineOk = false; // play on without a network: the connectivity gate stays open
    bool operator==(const PlayerChoices&) const = default;
};

// What a settings file holds: the choices it gives (defaults where it says nothing or something bad),
// one message per bad part, and whether the file is damaged as a whole (not a JSON object).
struct SettingsRead {
    PlayerChoices choices;
    std::vector<std::string> problems;
    bool damaged = false;
};

// The app adds one to the engine with the settings file's path; kit components (the look controller,
// the guns' camera, the target markers) read it through Engine::GetSystem each frame and use the
// defaults when there is none, and the app applies the rest on onChanged. The file is JSON with one
// object per section ("look", "audio", "display", "analytics", "network"); other sections and other keys of these
// are kept.
class PlayerSettings final : public EngineSystem {
public:
    // Reads `file` at once. A missing file gives the defaults; a bad section gives its defaults and a log
    // line. Nothing is written until the player changes something.
    explicit PlayerSettings(std::filesystem::path file);

    const PlayerChoices& Choices() const { return choices; }
    const LookSettings& Look() const { return choices.look; }

    // Takes the new choices, tells onChanged and writes the sections that changed (a failed write is
    // logged; the choices stay). A damaged file is kept beside itself as "<file>.damaged" and replaced
    // whole by the first change. The same choices again change nothing.
    void Set(const PlayerChoices& chosen);
    void SetLook(const LookSettings& look);
    // Every choice back to its default, except the analytics consent: a privacy choice is not undone
    // by tidying up the controls.
    void ResetToDefaults();

    Event<> onChanged;

    const std::filesystem::path& File() const { return file; }

    static SettingsRead Read(const std::filesystem::path& file);

private:
    void Write(const PlayerChoices& before);
    void KeepDamagedFile();

    std::filesystem::path file;
    PlayerChoices choices;
    bool damaged = false;
};

}  // namespace tusk
