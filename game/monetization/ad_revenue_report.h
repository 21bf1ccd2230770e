// The ad-revenue report: every paid impression to the developer log and, unless the excluded network served it, to analytics.
#pragma once

#include <string>
#include <string_view>

namespace tusk {

struct AdInfo;

// Writes `leadingLine` first unless it is empty (the app-open ad has none), then the record's full
// text; then logs "ad_impression" with its six parameters, except for impressions served by "admob"
// (in any letter case), whose revenue that network reports on its own.
void ReportAdRevenue(const AdInfo& info, std::string_view leadingLine, const std::string& adPlatform);

// The record with all its fields, as the report's tag line shows it.
std::string AdInfoText(const AdInfo& info);

}  // namespace tusk
