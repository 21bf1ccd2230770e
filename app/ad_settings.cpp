// Ad settings: reading the settings file's "ads" section.
#include "app/ad_settings.h"

#include <fmt/format.h>

#include "engine/content/settings_file.h"

namespace tusk {
namespace {

// Reads the "ads" section of the settings file for two separate users. One function turns its
// members into local ad network settings, the other takes only the service key for the ad broker.
// Each call opens the file afresh and no state is shared, so the two can run in either order. The
// key's name sits in one constant because the first function must skip exactly the member that the
// second one reads.
constexpr const char* kServiceKeySetting = "serviceKey";
constexpr const char* kDefaultServiceKey =
    "UlEU6PK1l9ei5RQYCrH6Xpjg1S8PFZflngl66qcMiQFSc1EWLnZ1f1xppbE6W1AOUT4hrhD7a8nqdSOvqJQNVs";

}  // namespace

Result<void> ApplyAdSettingsFile(const std::filesystem::path& file, LocalAdNetworkConfig& config) {
    Result<ContentTree> settings = SettingsFile::Read(file);
    if (!settings) return {};
    const ContentValue ads = settings.Value().Root().Find("ads");
    if (!ads) return {};
    if (!ads.IsObject()) return Error{fmt::format("{}: \"ads\" must be an object", file.string())};
    // Members go into config one by one, so when a later one fails the earlier ones have already
    // taken effect.
    for (const ContentMember& member : ads.Members()) {
        if (member.key == kServiceKeySetting) continue;
        // Every value goes through the --ads parser as the text it would have there.
        const ContentValue& value = member.value;
        std::string text;
        if (value.IsString()) text = value.AsString();
        else if (value.IsBool() || value.IsNumber()) text = value.Dump();
        else return Error{fmt::format("{}: ads/{} must be a number, a text or true/false", file.string(), member.key)};
        if (Result<void> applied = ApplyAdSetting(config, member.key, text); !applied)
            return Error{fmt::format("{}: {}", file.string(), applied.ErrorMessage())};
    }
    return {};
}


AdConfiguration AdConfigurationFrom(const std::filesystem::path& file) {
    AdConfiguration configuration;
    configuration.serviceKey = kDefaultServiceKey;
    configuration.appOpenAdUnitId = "a9eb89af4ed4e7ea";
    configuration.interstitialAdUnitId = "cbfb2b0f9d4daf34";
    configuration.rewardedAdUnitId = "11c77eff551c6694";
    configuration.bannerAdUnitId = "f3cc914e3029e0cb";
    configuration.mRecAdUnitId = "29a2c1d7585e46b7";
    configuration.adPlatform = "Tuskmoor Local Mediation";
    if (Result<ContentTree> settings = SettingsFile::Read(file)) {
        const ContentValue key = settings.Value().Root().Find("ads").Find(kServiceKeySetting);
        // A key that is not a string, or is an empty one, leaves the default in place.
        if (key.IsString() && !key.AsString().empty()) configuration.serviceKey = key.AsString();
    }
    return configuration;
}

}  // namespace tusk
