// FakeAdService: the recorded calls and the hand-fired events.
#include "tests/game/monetization/fake_ad_service.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace tusk::test {

// Records what the game asks for and turns each Fire call into a closure on the engine's queue. A
// full-screen ad becomes ready when a test fires its load and stops being ready when it is shown.
// Event data is fixed at the moment of firing, whereas the list of subscribers is read at
// delivery, one frame later.
bool FakeAdService::IsReady(AdFormat format, const std::string& adUnitId) const {
    const auto ready = readyUnits.find(format);
    return ready != readyUnits.end() && ready->second == adUnitId;
}

void FakeAdService::Show(AdFormat format, const std::string& adUnitId) {
    shows.push_back({format, adUnitId});
    // Uses up the ad: a second show request before the next load finds IsReady false.
    readyUnits.erase(format);
}

void FakeAdService::CreateAdView(AdFormat format, const std::string& adUnitId, AdViewPosition position) {
    viewUnits[format] = adUnitId;
    viewPositions[format] = position;
}

// A created view wins over loads. Otherwise the loads are searched from the newest back, so a
// reload under another unit takes effect. With neither, the unit is empty.
std::string FakeAdService::UnitOf(AdFormat format) const {
    if (const auto view = viewUnits.find(format); view != viewUnits.end()) return view->second;
    for (auto load = loads.rbegin(); load != loads.rend(); ++load)
        if (load->format == format) return load->adUnitId;
    return {};
}

AdInfo FakeAdService::InfoOf(AdFormat format) const {
    // Network and revenue are fixed defaults; FireRevenuePaid replaces both.
    return {UnitOf(format), std::string(AdFormatName(format)), "LocalNet", 0.001};
}

template <class Event>
void FakeAdService::Raise(AdFormat format, Event event) {
    // The format and the event are captured by value, because the closure runs after this call has
    // returned.
    engine.Post([this, format, event] {
        // Looked up at delivery, so a handler subscribed after the firing but before the frame
        // still hears it. A format without subscribers gets an empty list and nothing happens.
        for (const AdEvents& events : subscribers[format]) event(events);
    });
}

void FakeAdService::FireInitialized() {
    engine.Post([this] {
        for (const auto& handler : initializedHandlers) handler();
    });
}

void FakeAdService::FireLoaded(AdFormat format) {
    const std::string unit = UnitOf(format);
    // Set at once and not at delivery: IsReady is already true before the game hears of the load.
    // Views are never marked ready.
    if (IsFullScreen(format)) readyUnits[format] = unit;
    // Every Fire function checks that the handler is set, since a subscriber may fill in only the
    // events it needs.
    Raise(format, [unit, info = InfoOf(format)](const AdEvents& e) {
        if (e.loaded) e.loaded(unit, info);
    });
}

void FakeAdService::FireLoadFailed(AdFormat format, AdErrorCode code, const std::string& message) {
    Raise(format, [unit = UnitOf(format), error = AdError{code, message}](const AdEvents& e) {
        if (e.loadFailed) e.loadFailed(unit, error);
    });
}

void FakeAdService::FireDisplayFailed(AdFormat format, AdErrorCode code) {
    // Leaves the ready ad untouched: only Show removes it.
    Raise(format, [info = InfoOf(format), error = AdError{code, "display failed"}](const AdEvents& e) {
        if (e.displayFailed) e.displayFailed(info, error);
    });
}

void FakeAdService::FireHidden(AdFormat format) {
    Raise(format, [info = InfoOf(format)](const AdEvents& e) {
        if (e.hidden) e.hidden(info);
    });
}

void FakeAdService::FireRewardReceived() {
    // Independent of any show: the fake doesn't check that a rewarded ad is playing, so the test
    // must keep a sensible order.
    Raise(AdFormat::Rewarded, [info = InfoOf(AdFormat::Rewarded)](const AdEvents& e) {
        if (e.rewardReceived) e.rewardReceived(info, AdReward{"coins", 1});
    });
}

void FakeAdService::FireRevenuePaid(AdFormat format, const std::string& networkName, double revenue) {
    AdInfo info = InfoOf(format);
    info.networkName = networkName;
    info.revenue = revenue;
    Raise(format, [info](const AdEvents& e) {
        if (e.revenuePaid) e.revenuePaid(info);
    });
}

int FakeAdService::LoadsOf(AdFormat format) const {
    return static_cast<int>(std::count_if(loads.begin(), loads.end(), [format](const Call& c) { return c.format == format; }));
}

int FakeAdService::ShowsOf(AdFormat format) const {
    return static_cast<int>(std::count_if(shows.begin(), shows.end(), [format](const Call& c) { return c.format == format; }));
}

}  // namespace tusk::test
