// HouseCreative: reading content/ads/creatives.json.
#include "services/ads/house_creative.h"

#include <fmt/format.h>

#include "engine/content/content_library.h"
#include "engine/content/content_value.h"

namespace tusk {
namespace {

constexpr const char* kFile = "ads/creatives.json";

Error Bad(const ContentValue& value, const char* expected) {
    return Error{fmt::format("{}: {} must be {}", kFile, value.Pointer(), expected)};
}

Result<Color> ReadColor(const ContentValue& value) {
    const char* expected = "[r, g, b] from 0 to 1";
    if (!value.IsArray() || value.Size() != 3) return Bad(value, expected);
    float rgb[3];
    for (size_t i = 0; i < 3; ++i) {
        if (!value[i].IsNumber() || value[i].AsDouble() < 0 || value[i].AsDouble() > 1) return Bad(value, expected);
        rgb[i] = value[i].AsFloat();
    }
    return Color{rgb[0], rgb[1], rgb[2], 1};
}

Result<HouseCreative> ReadCreative(const ContentValue& item) {
    if (!item.IsObject()) return Bad(item, "an object");
    HouseCreative creative;
    for (auto [key, field] : {std::pair{"name", &creative.name}, {"headline", &creative.headline},
                              {"body", &creative.body}, {"action", &creative.action}, {"icon", &creative.icon}}) {
        const ContentValue text = item.Find(key);
        if (!text.IsString() || text.AsString().empty())
            return Error{fmt::format("{}: {}/{} must be a text", kFile, item.Pointer(), key)};
        *field = text.AsString();
    }
    for (auto [key, field] : {std::pair{"background", &creative.background}, {"accent", &creative.accent}}) {
        const ContentValue value = item.Find(key);
        if (!value) return Error{fmt::format("{}: {}/{} must be [r, g, b] from 0 to 1", kFile, item.Pointer(), key)};
        Result<Color> color = ReadColor(value);
        if (!color) return Error{color.ErrorMessage()};
        *field = color.Value();
    }
    return creative;
}

}  // namespace

Result<std::vector<HouseCreative>> LoadHouseCreatives(const ContentLibrary& content) {
    const ContentValue document = content.FindDocument("ads", "creatives");
    if (!document) return Error{fmt::format("{} is missing", kFile)};
    const ContentValue list = document.Find("creatives");
    if (!list.IsArray() || list.Empty())
        return Error{fmt::format("{}: /creatives must be a list of at least one creative", kFile)};
    std::vector<HouseCreative> creatives;
    for (ContentValue item : list.Elements()) {
        Result<HouseCreative> creative = ReadCreative(item);
        if (!creative) return Error{creative.ErrorMessage()};
        creatives.push_back(std::move(creative.Value()));
    }
    return creatives;
}

}  // namespace tusk
