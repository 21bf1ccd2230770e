// The ad-revenue report, the analytics service behind LogAnalyticsEvent, and the analytics start-up.
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/monetization/ad_revenue_report.h"
#include "game/monetization/analytics_events.h"
#include "tests/game/monetization/broker_world.h"

namespace tusk::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using Event = FakeAnalyticsService::Event;

// Fires ad revenue events and dependency answers through the fakes, runs a frame so that the
// engine's queue delivers them, then compares the log text and the recorded analytics events. The
// revenue tests start the ads first, because the game reacts only once its broker has subscribed.
// The start-up tests open the first scene and hold the dependency check pending until they answer
// it. Reading the log also empties it, so each comparison covers just what was logged since the
// previous read.
class AdRevenue : public BrokerWorld {
protected:
    void SetUp() override {
        StartAds();
        // Drops the start-up lines; the tests compare the log as a whole and would fail on them.
        log::TakeRecent();
    }
    // Sets the same two fields that FireRevenuePaid overrides, so both sides describe one AdInfo.
    // The record's wording comes from AdInfoText; only the prefix and the line end are fixed here.
    std::string TagLine(AdFormat format, const std::string& network, double revenue) {
        AdInfo info = ads.InfoOf(format);
        info.networkName = network;
        info.revenue = revenue;
        return "Ad revenue paid: " + AdInfoText(info) + "\n";
    }
};

TEST_F(AdRevenue, EveryFormat_LogsItsLeadingLineAndTheRecordThenOneImpression) {
    // The app-open row has an empty leading line: its output begins directly with the record.
    const struct {
        AdFormat format;
        std::string leadingLine;
        const std::string& unit;
    } cases[] = {{AdFormat::Interstitial, "Interstitial revenue paid\n", configuration.interstitialAdUnitId},
                 {AdFormat::Rewarded, "Rewarded ad revenue paid\n", configuration.rewardedAdUnitId},
                 {AdFormat::Banner, "Banner ad revenue paid\n", configuration.bannerAdUnitId},
                 {AdFormat::MRec, "MRec ad revenue paid\n", configuration.mRecAdUnitId},
                 {AdFormat::AppOpen, "", configuration.appOpenAdUnitId}};
    for (const auto& c : cases) {
        // Cleared per format, so that ElementsAre below proves exactly one impression for this
        // row.
        analytics.events.clear();
        ads.FireRevenuePaid(c.format, "LocalNet", 0.0125);
        Frames(1);
        const std::string format(AdFormatName(c.format));
        // Comparing the whole text also fixes the order: leading line, record, impression.
        EXPECT_EQ(log::TakeRecent(), c.leadingLine + TagLine(c.format, "LocalNet", 0.0125) +
                                         "Analytics event: ad_impression ad_platform=TestMediation ad_source=LocalNet "
                                         "ad_unit_name=" + c.unit + " ad_format=" + format +
                                         " value=0.0125 currency=USD\n")
            << format;
        // Parameters are compared as a list, so their order counts, and the value must arrive as a
        // double, not as text.
        EXPECT_THAT(analytics.events,
                    ElementsAre(Event{"ad_impression",
                                      {{"ad_platform", std::string("TestMediation")},
                                       {"ad_source", std::string("LocalNet")},
                                       {"ad_unit_name", c.unit},
                                       {"ad_format", format},
                                       {"value", 0.0125},
                                       {"currency", std::string("USD")}}}))
            << format;
    }
}

TEST_F(AdRevenue, ExcludedNetworkInAnyLetterCase_LogsOnlyTheRecord) {
    for (const char* network : {"admob", "AdMob", "ADMOB", "aDmOb"}) {
        ads.FireRevenuePaid(AdFormat::Rewarded, network, 0.5);
        Frames(1);
        EXPECT_EQ(log::TakeRecent(), "Rewarded ad revenue paid\n" + TagLine(AdFormat::Rewarded, network, 0.5)) << network;
    }
    // The events were not cleared inside the loop, so this covers all four spellings together.
    EXPECT_THAT(analytics.events, IsEmpty());
    // Starts with the excluded name but is a different network: the whole name has to match, not a
    // prefix.
    ads.FireRevenuePaid(AdFormat::Rewarded, "AdMobile", 0.5);
    Frames(1);
    // An ASSERT, since the next check indexes the first event.
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].parameters[1], (AnalyticsParameter{"ad_source", std::string("AdMobile")}))
        << "the network's name keeps its letter case";
}

TEST_F(AdRevenue, GameEvent_ReachesTheServiceAndTheLog) {
    // No frame runs before the checks: this path reaches the service and the log directly. An
    // event without parameters leaves no trailing space in its log line.
    LogAnalyticsEvent("ModeJeepFailLevel_4Time's up");
    EXPECT_THAT(analytics.events, ElementsAre(Event{"ModeJeepFailLevel_4Time's up", {}}));
    EXPECT_EQ(log::TakeRecent(), "Analytics event: ModeJeepFailLevel_4Time's up\n");
}

class AnalyticsStartUp : public BrokerWorld {
protected:
    // Needs the first scene opened before, as that stores the callback. The answer is posted
    // rather than called, so it arrives during a frame.
    void Answer(AnalyticsDependencyStatus status) {
        ASSERT_TRUE(analytics.pendingCheck);
        engine.Post([this, status] { analytics.pendingCheck(status); });
        Frames(1);
    }
};

TEST_F(AnalyticsStartUp, FailedCheck_LogsTheStatusName) {
    OpenFirstScene();
    EXPECT_EQ(analytics.checks, 1);
    log::TakeRecent();
    Answer(AnalyticsDependencyStatus::UnavailableStorage);
    EXPECT_EQ(log::TakeRecent(), "Could not resolve all analytics dependencies: UnavailableStorage\n");
}

TEST_F(AnalyticsStartUp, AvailableDependencies_LogNothing) {
    OpenFirstScene();
    log::TakeRecent();
    Answer(AnalyticsDependencyStatus::Available);
    // Other lines from that frame are tolerated; only the lower-case word is searched for.
    EXPECT_THAT(log::TakeRecent(), Not(HasSubstr("analytics")));
}

}  // namespace
}  // namespace tusk::test
