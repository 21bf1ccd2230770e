// Fuzzing entry point: one settings file, read by each of its readers (look, ads and its key, analytics).
#include <filesystem>
#include <fstream>

#include "app/ad_settings.h"
#include "engine/content/settings_file.h"
#include "engine/core/log.h"
#include "kit/settings/player_settings.h"
#include "services/analytics/analytics_settings.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tusk;
    log::SetEchoToStderr(false);
    const std::filesystem::path file = std::filesystem::path(fuzz::ScratchFolder()) / "settings.json";
    std::ofstream(file, std::ios::binary) << fuzz::Text(data, size);
    (void)SettingsFile::Read(file);
    (void)PlayerSettings::Read(file);
    LocalAdNetworkConfig config;
    (void)ApplyAdSettingsFile(file, config);
    (void)AdConfigurationFrom(file);
    (void)ReadAnalyticsSettings(file);
    // Rewriting one section keeps whatever else the file holds, so the writer reads it too.
    (void)SettingsFile::WriteSection(file, "look", {{"invertLook", true}});
    (void)log::TakeRecent();
    return 0;
}
