// HouseCreative: reading content/ads/creatives.json.
#include "services/ads/house_creative.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/content/content_library.h"

namespace tusk {
namespace {

constexpr const char* kFile = "ads/creatives.json";

Result<Color> ReadColor(const nlohmann::json& value, const std::string& where) {
    if (!value.is_array() || value.size() != 3)
        return Error{fmt::format("{}: {} must be [r, g, b] from 0 to 1", kFile, where)};
    float rgb[3];
    for (int i = 0; i < 3; ++i) {
        if (!value[i].is_number() || value[i].get<double>() < 0 || value[i].get<double>() > 1)
            return Error{fmt::format("{}: {} must be [r, g, b] from 0 to 1", kFile, where)};
        rgb[i] = value[i].get<float>();
    }
    return Color{rgb[0], rgb[1], rgb[2], 1};
}

Result<HouseCreative> ReadCreative(const nlohmann::json& item, size_t index) {
    const std::string where = fmt::format("/creatives/{}", index);
    if (!item.is_object()) return Error{fmt::format("{}: {} must be an object", kFile, where)};
    HouseCreative creative;
    for (auto [key, field] : {std::pair{"name", &creative.name}, {"headline", &creative.headline},
                              {"body", &creative.body}, {"action", &creative.action}, {"icon", &creative.icon}}) {
        const auto found = item.find(key);
        if (found == item.end() || !found->is_string() || found->get_ref<const std::string&>().empty())
            return Error{fmt::format("{}: {}/{} must be a text", kFile, where, key)};
        *field = found->get<std::string>();
    }
    for (auto [key, field] : {std::pair{"background", &creative.background}, {"accent", &creative.accent}}) {
        Result<Color> color = ReadColor(item.value(key, nlohmann::json()), where + "/" + key);
        if (!color) return Error{color.ErrorMessage()};
        *field = color.Value();
    }
    return creative;
}

}  // namespace

Result<std::vector<HouseCreative>> LoadHouseCreatives(const ContentLibrary& content) {
    const nlohmann::json* document = content.FindDocument("ads", "creatives");
    if (!document) return Error{fmt::format("{} is missing", kFile)};
    const auto list = document->find("creatives");
    if (list == document->end() || !list->is_array() || list->empty())
        return Error{fmt::format("{}: /creatives must be a list of at least one creative", kFile)};
    std::vector<HouseCreative> creatives;
    for (size_t i = 0; i < list->size(); ++i) {
        Result<HouseCreative> creative = ReadCreative((*list)[i], i);
        if (!creative) return Error{creative.ErrorMessage()};
        creatives.push_back(std::move(creative.Value()));
    }
    return creatives;
}

}  // namespace tusk
