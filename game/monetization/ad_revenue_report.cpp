// The ad-revenue report: log lines, the excluded network and the "ad_impression" event.
#include "game/monetization/ad_revenue_report.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "game/monetization/analytics_events.h"
#include "services/ads/ad_types.h"

namespace tusk {
namespace {

// Writes a paid impression to the log and passes it on to analytics unless the excluded network
// served it. The network name is lowered before it is compared, so this constant must itself stay
// in lower case or nothing would match.
constexpr std::string_view kExcludedNetwork = "admob";

// Takes the name by value because it is lowered in place. The whole name has to match: "AdMob" is
// excluded, a longer name containing it is not. The lambda takes unsigned char because
// std::tolower is undefined for negative values.
bool IsExcludedNetwork(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name == kExcludedNetwork;
}

}  // namespace

std::string AdInfoText(const AdInfo& info) {
    return fmt::format("[AdInfo adUnitId: {}, format: {}, networkName: {}, revenue: {}]", info.adUnitId, info.format,
                       info.networkName, info.revenue);
}

void ReportAdRevenue(const AdInfo& info, std::string_view leadingLine, const std::string& adPlatform) {
    if (!leadingLine.empty()) log::Write(leadingLine);
    log::Write("Ad revenue paid: " + AdInfoText(info));
    // Comes after the log lines, so an excluded impression is still logged.
    if (IsExcludedNetwork(info.networkName)) return;
    // AnalyticsReport reads the format, source, value and currency back by these parameter names,
    // so a rename has to be made there too.
    LogAnalyticsEvent("ad_impression", {{"ad_platform", adPlatform},
                                        {"ad_source", info.networkName},
                                        {"ad_unit_name", info.adUnitId},
                                        {"ad_format", info.format},
                                        {"value", info.revenue},
                                        {"currency", std::string("USD")}});
}

}  // namespace tusk
