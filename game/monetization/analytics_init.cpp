// AnalyticsInit: the dependency check and its outcome.
#include "game/monetization/analytics_init.h"

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/monetization/game_services.h"
#include "services/analytics/analytics_service.h"

namespace tusk {

Ref<AnalyticsInit> AnalyticsInit::instance;

void AnalyticsInit::Start() {
    if (instance.Get()) return;
    instance = this;
    const GameServices* services = GameServices::Of(GetEngine());
    if (!services || !services->analytics) return;
    // The outcome arrives on the main thread; the service is ready for events once it is available,
    // and keeps the events logged before that.
    services->analytics->CheckAndFixDependenciesAsync([](AnalyticsDependencyStatus status) {
        if (status == AnalyticsDependencyStatus::Available) return;
        log::Write(fmt::format("Could not resolve all analytics dependencies: {}",
                               AnalyticsDependencyStatusName(status)));
    });
}

}  // namespace tusk
