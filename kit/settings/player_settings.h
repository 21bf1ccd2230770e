// PlayerSettings: the look settings (sensitivities, invert) kept in the settings file, apart from progress.
#pragma once

#include <filesystem>

#include "engine/core/engine_system.h"
#include "engine/core/result.h"

namespace tusk {

struct LookSettings {
    float mouseSensitivity = 0.12f;  // degrees of turn per pixel of mouse movement
    float touchSensitivity = 0.18f;  // degrees of turn per pixel of finger movement
    bool invertLook = false;         // moving up looks down
    float scopeSensitivity = 0.35f;  // multiplies either sensitivity while looking through a scope
    bool operator==(const LookSettings&) const = default;
};

// The app adds one to the engine with the settings file's path; the kit's look controller reads it
// through Engine::GetSystem and uses the defaults when there is none. The file is JSON and may hold
// other sections (window, volume): only the "look" object is read and rewritten.
class PlayerSettings final : public EngineSystem {
public:
    // Reads `file` at once; a missing or bad file gives the defaults and one log line.
    explicit PlayerSettings(std::filesystem::path file);

    const LookSettings& Look() const { return look; }
    // Takes the new settings and writes them to the file (a failed write is logged; the settings stay).
    void SetLook(const LookSettings& settings);
    void ResetToDefaults() { SetLook(LookSettings{}); }

    const std::filesystem::path& File() const { return file; }

    // The settings in `file`, or the defaults with the reason when it is missing or bad.
    static Result<LookSettings> Read(const std::filesystem::path& file);
    static Result<void> Write(const std::filesystem::path& file, const LookSettings& settings);

private:
    std::filesystem::path file;
    LookSettings look;
};

}  // namespace tusk
