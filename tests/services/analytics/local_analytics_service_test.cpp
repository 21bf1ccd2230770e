// LocalAnalyticsService: the lines it writes, sessions, rotation, a full queue, the player's switch, the check.
#include "services/analytics/local_analytics_service.h"

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/analytics_setup.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "tests/support/temp_dir.h"

namespace tusk {
namespace {

using nlohmann::ordered_json;

std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> Names(const std::filesystem::path& file) {
    std::vector<std::string> names;
    for (const std::string& line : Lines(file)) names.push_back(ordered_json::parse(line).at("name"));
    return names;
}

class LocalAnalyticsServiceTest : public ::testing::Test {
protected:
    LocalAnalyticsDef Def() const {
        LocalAnalyticsDef def;
        def.file = folder.Path() / "state" / "analytics.jsonl";
        return def;
    }

    test::TempDir folder{"tusk-analytics"};
    ManualClock clock;
    Engine engine{clock};
};

TEST_F(LocalAnalyticsServiceTest, LogEvent_WritesTimeSessionNameAndParametersInTheirOrder) {
    LocalAnalyticsService service(Def(), engine);
    service.LogEvent("ad_impression", {{"ad_platform", "Marsh Mediation"}, {"ad_source", "PangolinNet"},
                                       {"ad_unit_name", "unit-banner"}, {"ad_format", "BANNER"}, {"value", 0.00125},
                                       {"currency", "USD"}});
    service.LogEvent("ModeJeepFailLevel_4Time's up");
    service.Flush();

    const std::vector<std::string> lines = Lines(Def().file);
    ASSERT_EQ(lines.size(), 2u);
    const ordered_json impression = ordered_json::parse(lines[0]);
    std::vector<std::string> keys;
    for (const auto& item : impression.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"time", "session", "name", "parameters"}));
    EXPECT_EQ(impression["session"], service.SessionId());
    EXPECT_EQ(impression["name"], "ad_impression");
    EXPECT_EQ(impression["parameters"],
              ordered_json::parse(R"([{"name":"ad_platform","value":"Marsh Mediation"},{"name":"ad_source","value":"PangolinNet"},
                 {"name":"ad_unit_name","value":"unit-banner"},{"name":"ad_format","value":"BANNER"},
                 {"name":"value","value":0.00125},{"name":"currency","value":"USD"}])"));
    EXPECT_TRUE(impression["parameters"][4]["value"].is_number_float());
    const std::string time = impression["time"];
    EXPECT_EQ(time.size(), 24u) << time;  // 2026-12-25T07:13:10.123Z
    EXPECT_EQ(time.back(), 'Z');

    const ordered_json fail = ordered_json::parse(lines[1]);
    EXPECT_EQ(fail["name"], "ModeJeepFailLevel_4Time's up");
    EXPECT_FALSE(fail.contains("parameters"));
}

TEST_F(LocalAnalyticsServiceTest, SessionId_IsNewForEachLaunchAndOnEveryLineOfIt) {
    std::string first, second;
    {
        LocalAnalyticsService service(Def(), engine);
        first = service.SessionId();
        service.LogEvent("SkipPromo");
        service.LogEvent("Rewarded500Coins");
    }
    {
        LocalAnalyticsService service(Def(), engine);
        second = service.SessionId();
        service.LogEvent("RewardedDoubleCoins");
    }
    EXPECT_EQ(first.size(), 16u);
    EXPECT_NE(first, second);
    std::vector<std::string> sessions;
    for (const std::string& line : Lines(Def().file)) sessions.push_back(ordered_json::parse(line).at("session"));
    EXPECT_EQ(sessions, (std::vector<std::string>{first, first, second}));
}

TEST_F(LocalAnalyticsServiceTest, Rotation_MovesTheFileAsideAtTheLimitAndKeepsTheNewestOldFiles) {
    LocalAnalyticsDef def = Def();
    def.fileLimitBytes = 2000;
    def.keptOldFiles = 2;
    LocalAnalyticsService service(def, engine);
    constexpr int kEvents = 200;  // about 18 kB of lines: many rotations
    for (int i = 0; i < kEvents; ++i) service.LogEvent("Event_" + std::to_string(i));
    service.Flush();

    std::vector<std::string> names;
    for (const char* suffix : {".2", ".1", ""}) {
        std::filesystem::path part = def.file;
        part += suffix;
        ASSERT_TRUE(std::filesystem::exists(part)) << part;
        EXPECT_LE(std::filesystem::file_size(part), def.fileLimitBytes) << part;
        EXPECT_GT(std::filesystem::file_size(part), def.fileLimitBytes / 2) << part;
        for (const std::string& name : Names(part)) names.push_back(name);
    }
    EXPECT_FALSE(std::filesystem::exists(def.file.string() + ".3"));
    // Oldest part first, the three parts hold an unbroken run of the newest events.
    ASSERT_FALSE(names.empty());
    const int firstKept = kEvents - static_cast<int>(names.size());
    EXPECT_GT(firstKept, 0);
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(names[i], "Event_" + std::to_string(firstKept + static_cast<int>(i)));
}

TEST_F(LocalAnalyticsServiceTest, FullQueue_DropsAndCountsWithoutWaitingForTheDisk) {
    // A pipe nobody reads yet: the worker's first write waits on it, as it would on a stalled disk.
    LocalAnalyticsDef def = Def();
    std::filesystem::create_directories(def.file.parent_path());
    ASSERT_EQ(::mkfifo(def.file.c_str(), 0600), 0);
    def.queueCapacity = 8;
    auto service = std::make_unique<LocalAnalyticsService>(def, engine);

    constexpr int kEvents = 1000;
    using Stopwatch = std::chrono::steady_clock;
    Stopwatch::duration longestCall{};
    for (int i = 0; i < kEvents; ++i) {
        const Stopwatch::time_point begin = Stopwatch::now();
        service->LogEvent("Burst_" + std::to_string(i));
        longestCall = std::max(longestCall, Stopwatch::now() - begin);
    }
    // The worker waits on the pipe for as long as nobody reads it; any bound shows that no call did.
    EXPECT_LT(longestCall, std::chrono::seconds(1));
    // At most one queue's worth is held by the stuck worker and one more waits in the queue.
    const std::uint64_t dropped = service->DroppedEvents();
    EXPECT_GE(dropped, static_cast<std::uint64_t>(kEvents - 2 * def.queueCapacity));

    std::vector<std::string> received;
    std::thread reader([&] {
        std::ifstream in(def.file);
        for (std::string line; std::getline(in, line);) received.push_back(line);
    });
    service.reset();  // writes what was kept, then closes the pipe
    reader.join();
    EXPECT_EQ(received.size() + dropped, static_cast<size_t>(kEvents));
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(ordered_json::parse(received.front()).at("name"), "Burst_0");
}

TEST_F(LocalAnalyticsServiceTest, DisabledSetting_WritesNothing) {
    const GamePaths paths{folder.Path() / "data", folder.Path() / "state", folder.Path() / "cache", folder.Path() / "config"};
    std::filesystem::create_directories(paths.config);
    std::ofstream(paths.config / "settings.json") << R"({"look": {"invertLook": true}, "analytics": {"enabled": false}})";
    {
        std::unique_ptr<LocalAnalyticsService> service = CreateLocalAnalytics(paths, engine);
        EXPECT_FALSE(service->Enabled());
        service->LogEvent("ModeAdventureWinLevel_1");
        service->LogEvent("ad_impression", {{"value", 0.5}});
        service->Flush();
    }
    EXPECT_FALSE(std::filesystem::exists(AnalyticsEventsFile(paths)));
    EXPECT_FALSE(std::filesystem::exists(paths.state));
}

// The player's switch in the settings panel: off drops what follows, on (even from a start switched off) keeps it.
TEST_F(LocalAnalyticsServiceTest, SwitchedAtRunTime_KeepsOnlyTheEventsLoggedWhileOn) {
    for (const bool startsOn : {true, false}) {
        std::filesystem::remove_all(Def().file.parent_path());
        LocalAnalyticsDef def = Def();
        def.settings.enabled = startsOn;
        LocalAnalyticsService service(std::move(def), engine);
        service.LogEvent("First");
        service.SetEnabled(false);
        service.LogEvent("WhileOff");
        service.SetEnabled(true);
        EXPECT_TRUE(service.Enabled());
        service.LogEvent("Last");
        service.Flush();
        const std::vector<std::string> expected =
            startsOn ? std::vector<std::string>{"First", "Last"} : std::vector<std::string>{"Last"};
        EXPECT_EQ(Names(Def().file), expected) << "starts on: " << startsOn;
    }
}

TEST_F(LocalAnalyticsServiceTest, EnabledByDefault_WritesToTheStateFolder) {
    const GamePaths paths{folder.Path() / "data", folder.Path() / "state", folder.Path() / "cache", folder.Path() / "config"};
    {
        std::unique_ptr<LocalAnalyticsService> service = CreateLocalAnalytics(paths, engine);
        EXPECT_TRUE(service->Enabled());
        EXPECT_EQ(service->Uploader(), nullptr);
        service->LogEvent("ModeAdventureWinLevel_1");
    }
    EXPECT_EQ(AnalyticsEventsFile(paths), paths.state / "analytics.jsonl");
    EXPECT_EQ(Names(AnalyticsEventsFile(paths)), std::vector<std::string>{"ModeAdventureWinLevel_1"});
}

TEST_F(LocalAnalyticsServiceTest, Secrets_ReachNeitherTheEventsNorTheLog) {
    const GamePaths paths{folder.Path() / "data", folder.Path() / "state", folder.Path() / "cache", folder.Path() / "config"};
    std::filesystem::create_directories(paths.config);
    std::ofstream(paths.config / "settings.json")
        << R"({"ads": {"serviceKey": "KEY-7f3a9c"}, "analytics": {"endpoint": "ftp://player:pw-51d2@127.0.0.1/in"}})";
    log::TakeRecent();
    {
        std::unique_ptr<LocalAnalyticsService> service = CreateLocalAnalytics(paths, engine);
        EXPECT_EQ(service->Uploader(), nullptr);
        service->LogEvent("Rewarded500Coins");
    }
    const std::string logged = log::TakeRecent();
    EXPECT_NE(logged.find("not an http or https address"), std::string::npos) << logged;
    std::ifstream in(AnalyticsEventsFile(paths));
    const std::string events((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(events.find("Rewarded500Coins"), std::string::npos);
    for (const char* secret : {"KEY-7f3a9c", "pw-51d2"}) {
        EXPECT_EQ(logged.find(secret), std::string::npos) << secret;
        EXPECT_EQ(events.find(secret), std::string::npos) << secret;
    }
}

// Frames until `done`, as the game would, for at most five seconds.
void FramesUntil(Engine& engine, ManualClock& clock, const bool& done) {
    for (int frame = 0; frame < 500 && !done; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        clock.Advance(0.01);
        engine.Frame();
    }
}

TEST_F(LocalAnalyticsServiceTest, DependencyCheck_CreatesTheFolderAndAnswersOnTheMainThread) {
    LocalAnalyticsService service(Def(), engine);
    ASSERT_FALSE(std::filesystem::exists(Def().file.parent_path()));
    bool answered = false;
    AnalyticsDependencyStatus status = AnalyticsDependencyStatus::UnavailableNetwork;
    std::thread::id answeredOn;
    service.CheckAndFixDependenciesAsync([&](AnalyticsDependencyStatus checked) {
        answered = true;
        status = checked;
        answeredOn = std::this_thread::get_id();
    });
    EXPECT_FALSE(answered);  // never within the call itself
    FramesUntil(engine, clock, answered);
    ASSERT_TRUE(answered);
    EXPECT_EQ(status, AnalyticsDependencyStatus::Available);
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
    EXPECT_TRUE(std::filesystem::is_directory(Def().file.parent_path()));
}

TEST_F(LocalAnalyticsServiceTest, DependencyCheck_ReportsStorageWhenTheFolderCannotBeMade) {
    LocalAnalyticsDef def = Def();
    std::ofstream(folder.Path() / "state") << "a file where the folder should be";
    LocalAnalyticsService service(def, engine);
    bool answered = false;
    AnalyticsDependencyStatus status = AnalyticsDependencyStatus::Available;
    service.CheckAndFixDependenciesAsync([&](AnalyticsDependencyStatus checked) {
        answered = true;
        status = checked;
    });
    FramesUntil(engine, clock, answered);
    ASSERT_TRUE(answered);
    EXPECT_EQ(status, AnalyticsDependencyStatus::UnavailableStorage);
    EXPECT_STREQ(AnalyticsDependencyStatusName(status), "UnavailableStorage");
}

}  // namespace
}  // namespace tusk
