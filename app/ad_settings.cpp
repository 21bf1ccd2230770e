// Ad settings: reading the settings file's "ads" section.
#include "app/ad_settings.h"

#include <fmt/format.h>

#include "engine/content/settings_file.h"

namespace tusk {

Result<void> ApplyAdSettingsFile(const std::filesystem::path& file, LocalAdNetworkConfig& config) {
    Result<ContentTree> settings = SettingsFile::Read(file);
    if (!settings) return {};
    const ContentValue ads = settings.Value().Root().Find("ads");
    if (!ads) return {};
    if (!ads.IsObject()) return Error{fmt::format("{}: \"ads\" must be an object", file.string())};
    for (const ContentMember& member : ads.Members()) {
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

}  // namespace tusk
