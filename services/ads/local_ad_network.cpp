// LocalAdNetwork: requests and their answers, the shown ad's cover, events through the engine's queue.
#include "services/ads/local_ad_network.h"

#include <algorithm>
#include <cassert>

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "services/ads/ad_look.h"

namespace tusk {
namespace {

// What an impression pays against a full-screen one: views pay little, rewarded ads pay most.
double RevenueFactor(AdFormat format) {
    switch (format) {
        case AdFormat::Rewarded: return 1.5;
        case AdFormat::Banner: return 0.05;
        case AdFormat::MRec: return 0.12;
        default: return 1.0;
    }
}

const char* StateName(bool loading, bool ready) { return ready ? "ready" : loading ? "loading" : "idle"; }

}  // namespace

LocalAdNetwork::LocalAdNetwork(Engine& engine, LocalAdNetworkConfig config, std::vector<HouseCreative> creatives)
    : engine(engine), config(std::move(config)), creatives(std::move(creatives)), random(this->config.seed) {
    assert(!this->creatives.empty() && "the network needs a house creative to show");
}

LocalAdNetwork::~LocalAdNetwork() {
    if (shown) Uncover();
}

double LocalAdNetwork::Now() const { return engine.time.unscaledTime; }

void LocalAdNetwork::SetServiceKey(const std::string& key) {
    hasKey = !key.empty();
    // The key itself is a secret: only the fact that one was given is written anywhere.
    log::Write(hasKey ? "Ads: service key set" : "Ads: an empty service key was given");
}

void LocalAdNetwork::Initialize() {
    if (initializedAtSeconds >= 0) return;
    if (!hasKey) log::Write("Ads: initialising without a service key");
    initializedAtSeconds = Now() + config.initializeSeconds;
}

void LocalAdNetwork::OnInitialized(std::function<void()> handler) { initializedHandlers.push_back(std::move(handler)); }

void LocalAdNetwork::Subscribe(AdFormat format, AdEvents events) { subscribers[format].push_back(std::move(events)); }

void LocalAdNetwork::Notify(AdFormat format, std::function<void(const AdEvents&)> call) {
    engine.Post([this, format, call = std::move(call)] {
        // A copy: a handler may subscribe more.
        const std::vector<AdEvents> handlers = subscribers[format];
        for (const AdEvents& events : handlers) call(events);
    });
}

LocalAdNetwork::Answer LocalAdNetwork::DecideAnswer(AdFormat format, const std::string& adUnitId) {
    Answer answer = DecideFill(format, adUnitId);
    if (decisionObserver) {
        const std::string outcome = answer.failure ? std::string(AdErrorCodeName(answer.failure->code))
                                                   : "filled by " + answer.info.networkName;
        decisionObserver(fmt::format("{} {}: {} after {} s", AdFormatName(format), adUnitId, outcome,
                                     answer.atSeconds - Now()));
    }
    return answer;
}

LocalAdNetwork::Answer LocalAdNetwork::DecideFill(AdFormat format, const std::string& adUnitId) {
    Answer answer;
    answer.info.adUnitId = adUnitId;
    answer.info.format = std::string(AdFormatName(format));
    const double latency =
        std::uniform_real_distribution<double>(config.latencyMinSeconds, config.latencyMaxSeconds)(random);
    answer.atSeconds = Now() + std::min(latency, config.timeoutSeconds);
    if (config.offline) {
        answer.failure = AdError{AdErrorCode::NetworkError, "The ad network cannot be reached"};
        return answer;
    }
    if (latency > config.timeoutSeconds) {
        answer.failure = AdError{AdErrorCode::Timeout,
                                 fmt::format("The ad network did not answer within {} s", config.timeoutSeconds)};
        return answer;
    }
    std::uniform_real_distribution<double> chance(0, 1);
    if (chance(random) < config.fill) {
        for (const AdDemandSource& source : config.waterfall) {
            if (chance(random) >= source.fillRate) continue;
            answer.info.networkName = source.networkName;
            answer.info.revenue = source.revenuePerImpression * RevenueFactor(format);
            answer.creative = std::uniform_int_distribution<size_t>(0, creatives.size() - 1)(random);
            return answer;
        }
    }
    answer.failure = AdError{AdErrorCode::NoFill, "No demand source had an ad for this request"};
    return answer;
}

void LocalAdNetwork::Load(AdFormat format, const std::string& adUnitId) {
    if (!IsFullScreen(format)) return;
    Unit& unit = units[adUnitId];
    // As with real networks, a unit already loading or holding an ad ignores another load.
    if (unit.format == format && unit.state != Unit::State::Idle) return;
    unit.format = format;
    unit.state = Unit::State::Loading;
    unit.answer = DecideAnswer(format, adUnitId);
}

bool LocalAdNetwork::IsReady(AdFormat format, const std::string& adUnitId) const {
    const auto found = units.find(adUnitId);
    return found != units.end() && found->second.format == format && found->second.state == Unit::State::Ready;
}

void LocalAdNetwork::Show(AdFormat format, const std::string& adUnitId) {
    AdInfo info{adUnitId, std::string(AdFormatName(format)), "", 0};
    auto failDisplay = [&](AdErrorCode code, std::string message) {
        Notify(format, [info, error = AdError{code, std::move(message)}](const AdEvents& e) {
            if (e.displayFailed) e.displayFailed(info, error);
        });
    };
    if (!IsFullScreen(format)) return;
    if (shown) return failDisplay(AdErrorCode::FullscreenAdAlreadyShowing, "Another full-screen ad is showing");
    if (!IsReady(format, adUnitId)) return failDisplay(AdErrorCode::AdNotReady, "No ad is loaded for this unit");

    Unit& unit = units[adUnitId];
    unit.state = Unit::State::Idle;  // the loaded ad is used up
    shown = Shown{adUnitId, format, unit.answer.info, unit.answer.creative, Now(), false};
    engine.time.covered = true;
    engine.input.SetOwner(this);
    log::Write(fmt::format("Ads: showing {} ad \"{}\" from {}", shown->info.format, creatives[shown->creative].name,
                           shown->info.networkName));
    Notify(format, [info = shown->info](const AdEvents& e) {
        if (e.displayed) e.displayed(info);
        if (e.revenuePaid) e.revenuePaid(info);
    });
}

void LocalAdNetwork::CreateAdView(AdFormat format, const std::string& adUnitId, AdViewPosition position) {
    if (IsFullScreen(format) || views.contains(adUnitId)) return;
    View& view = views[adUnitId];
    view.position = position;
    view.ad.format = format;
    view.ad.state = Unit::State::Loading;
    view.ad.answer = DecideAnswer(format, adUnitId);
}

void LocalAdNetwork::ShowAdView(const std::string& adUnitId) {
    const auto found = views.find(adUnitId);
    if (found == views.end()) return;
    found->second.visible = true;
    PayImpression(found->second);
}

void LocalAdNetwork::HideAdView(const std::string& adUnitId) {
    if (const auto found = views.find(adUnitId); found != views.end()) found->second.visible = false;
}

void LocalAdNetwork::PayImpression(View& view) {
    if (!view.visible || view.ad.state != Unit::State::Ready || view.impressionPaid) return;
    view.impressionPaid = true;
    Notify(view.ad.format, [info = view.ad.answer.info](const AdEvents& e) {
        if (e.revenuePaid) e.revenuePaid(info);
    });
}

void LocalAdNetwork::PollEvents(Engine&) {
    if (initializedAtSeconds >= 0 && !initialized && Now() >= initializedAtSeconds) {
        initialized = true;
        log::Write("Ads: initialised");
        engine.Post([this] {
            const std::vector<std::function<void()>> handlers = initializedHandlers;
            for (const auto& handler : handlers) handler();
        });
    }
    AnswerLoads();
    AnswerViews();
    if (shown && shown->format == AdFormat::Rewarded && !shown->rewardPaid && ShownSeconds() >= config.countdownSeconds) {
        shown->rewardPaid = true;
        Notify(AdFormat::Rewarded, [info = shown->info](const AdEvents& e) {
            if (e.rewardReceived) e.rewardReceived(info, AdReward{"reward", 1});
        });
    }
}

void LocalAdNetwork::AnswerLoads() {
    for (auto& [id, unit] : units) {
        if (unit.state != Unit::State::Loading || Now() < unit.answer.atSeconds) continue;
        const Answer answer = unit.answer;
        unit.state = answer.failure ? Unit::State::Idle : Unit::State::Ready;
        Notify(unit.format, [id, answer](const AdEvents& e) {
            if (answer.failure && e.loadFailed) e.loadFailed(id, *answer.failure);
            if (!answer.failure && e.loaded) e.loaded(id, answer.info);
        });
    }
}

void LocalAdNetwork::AnswerViews() {
    for (auto& [id, view] : views) {
        Unit& ad = view.ad;
        if (ad.state == Unit::State::Idle && view.retryAtSeconds >= 0 && Now() >= view.retryAtSeconds) {
            view.retryAtSeconds = -1;
            ad.state = Unit::State::Loading;
            ad.answer = DecideAnswer(ad.format, id);
        }
        if (ad.state != Unit::State::Loading || Now() < ad.answer.atSeconds) continue;
        const Answer answer = ad.answer;
        ad.state = answer.failure ? Unit::State::Idle : Unit::State::Ready;
        if (answer.failure) view.retryAtSeconds = Now() + config.viewRetrySeconds;
        Notify(ad.format, [id, answer](const AdEvents& e) {
            if (answer.failure && e.loadFailed) e.loadFailed(id, *answer.failure);
            if (!answer.failure && e.loaded) e.loaded(id, answer.info);
        });
        PayImpression(view);
    }
}

double LocalAdNetwork::ShownSeconds() const { return shown ? Now() - shown->shownAtSeconds : 0; }

bool LocalAdNetwork::CanCloseShownAd() const {
    if (!shown) return false;
    // A rewarded ad may be left at any time (forfeiting the reward); an interstitial holds the player briefly.
    return shown->format != AdFormat::Interstitial || ShownSeconds() >= config.closeDelaySeconds;
}

double LocalAdNetwork::SecondsUntilShownAdEnds() const {
    if (!shown) return 0;
    const double end = shown->format == AdFormat::Rewarded     ? config.countdownSeconds
                       : shown->format == AdFormat::Interstitial ? config.closeDelaySeconds
                                                                 : 0;
    return std::max(0.0, end - ShownSeconds());
}

bool LocalAdNetwork::CloseShownAd(std::string* whyNot) {
    if (!CanCloseShownAd()) {
        if (whyNot) *whyNot = shown ? "the ad's close button is not shown yet" : "no full-screen ad is shown";
        return false;
    }
    const Shown closed = *shown;
    Uncover();
    log::Write(fmt::format("Ads: {} ad closed{}", closed.info.format,
                           closed.format == AdFormat::Rewarded && !closed.rewardPaid ? " before its reward" : ""));
    Notify(closed.format, [info = closed.info](const AdEvents& e) {
        if (e.hidden) e.hidden(info);
    });
    return true;
}

void LocalAdNetwork::Uncover() {
    shown.reset();
    engine.time.covered = false;
    engine.input.SetOwner(nullptr);
}

void LocalAdNetwork::OwnedKey(const KeyName& key, bool down) {
    if (down && key == "Escape") CloseShownAd();
}

void LocalAdNetwork::OwnedPointer(const PointerEvent& event) {
    if (event.kind != PointerEvent::Kind::Press || !shown) return;
    const FullScreenAdLayout layout = LayoutFullScreenAd(Vec2(engine.screen.width, engine.screen.height));
    if (layout.close.Contains(event.position)) {
        CloseShownAd();
    } else if (layout.action.Contains(event.position)) {
        log::Write(fmt::format("Ads: {} ad \"{}\" clicked", shown->info.format, creatives[shown->creative].name));
        Notify(shown->format, [info = shown->info](const AdEvents& e) {
            if (e.clicked) e.clicked(info);
        });
    }
}

void LocalAdNetwork::AppendOverlay(Vec2 screenSize, UiDrawList& out) const {
    for (const auto& [id, view] : views)
        if (view.visible && view.ad.state == Unit::State::Ready)
            DrawAdView(creatives[view.ad.answer.creative], view.ad.format,
                       AdViewRect(view.ad.format, view.position, screenSize), out);
    if (!shown) return;
    FullScreenAdLook look;
    look.creative = &creatives[shown->creative];
    look.format = shown->format;
    look.networkName = shown->info.networkName;
    look.closeShown = CanCloseShownAd();
    look.countdownSeconds = config.countdownSeconds;
    look.countdownLeftSeconds = shown->format == AdFormat::Rewarded ? SecondsUntilShownAdEnds() : 0;
    DrawFullScreenAd(look, screenSize, out);
}

bool LocalAdNetwork::CoversPoint(Vec2 point, Vec2 screenSize) const {
    for (const auto& [id, view] : views)
        if (view.visible && view.ad.state == Unit::State::Ready &&
            AdViewRect(view.ad.format, view.position, screenSize).Contains(point))
            return true;
    return false;
}

void LocalAdNetwork::PressOverlay(Vec2 point, Vec2 screenSize) {
    for (const auto& [id, view] : views) {
        if (!view.visible || view.ad.state != Unit::State::Ready ||
            !AdViewRect(view.ad.format, view.position, screenSize).Contains(point))
            continue;
        log::Write(fmt::format("Ads: {} ad \"{}\" clicked", view.ad.answer.info.format,
                               creatives[view.ad.answer.creative].name));
        Notify(view.ad.format, [info = view.ad.answer.info](const AdEvents& e) {
            if (e.clicked) e.clicked(info);
        });
        return;
    }
}

std::string LocalAdNetwork::DescribeState() const {
    std::string text = fmt::format("ads: {}\n", initialized                ? "initialised"
                                                : initializedAtSeconds >= 0 ? "initialising"
                                                                            : "not initialised");
    for (const auto& [id, unit] : units)
        text += fmt::format("unit {} {}: {}\n", AdFormatName(unit.format), id,
                            StateName(unit.state == Unit::State::Loading, unit.state == Unit::State::Ready));
    for (const auto& [id, view] : views)
        text += fmt::format("view {} {}: {}, {}\n", AdFormatName(view.ad.format), id,
                            StateName(view.ad.state == Unit::State::Loading, view.ad.state == Unit::State::Ready),
                            view.visible ? "shown" : "hidden");
    if (shown)
        text += fmt::format("shown: {} {} from {} for {:.1f} s{}\n", shown->info.format, shown->adUnitId,
                            shown->info.networkName, ShownSeconds(), shown->rewardPaid ? ", reward paid" : "");
    else
        text += "shown: none\n";
    return text;
}

}  // namespace tusk
