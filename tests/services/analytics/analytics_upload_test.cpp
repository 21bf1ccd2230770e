// Analytics upload: batches reach a loopback server, a refused batch is sent again, only http(s) is used.
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "services/analytics/analytics_uploader.h"
#include "services/analytics/local_analytics_service.h"
#include "tests/services/analytics/loopback_http_server.h"
#include "tests/support/temp_dir.h"

namespace tusk {
namespace {

using namespace std::chrono_literals;

std::vector<std::string> NamesIn(const std::string& body) {
    std::vector<std::string> names;
    size_t begin = 0;
    for (size_t end; (end = body.find('\n', begin)) != std::string::npos; begin = end + 1)
        names.push_back(nlohmann::json::parse(body.substr(begin, end - begin)).at("name"));
    EXPECT_EQ(begin, body.size()) << "the body ends in a line break";
    return names;
}

class AnalyticsUploadTest : public ::testing::Test {
protected:
    LocalAnalyticsDef Def(const std::string& endpoint) const {
        LocalAnalyticsDef def;
        def.file = folder.Path() / "analytics.jsonl";
        def.settings.endpoint = endpoint;
        def.upload.firstRetryDelay = 200ms;
        def.upload.requestTimeout = 5000ms;
        return def;
    }

    test::TempDir folder{"tusk-analytics"};
    ManualClock clock;
    Engine engine{clock};
};

TEST_F(AnalyticsUploadTest, Upload_IsSentAgainAfterTheServerRefusedIt) {
    test::LoopbackHttpServer server(/*refusals=*/1);
    LocalAnalyticsService service(Def(server.Url()), engine);
    ASSERT_NE(service.Uploader(), nullptr);
    service.LogEvent("ModeAdventureWinLevel_3");
    service.LogEvent("RewardedDoubleCoins");
    service.LogEvent("ad_impression", {{"ad_source", "PangolinNet"}, {"value", 0.25}});
    service.Flush();

    ASSERT_TRUE(server.WaitForRequests(2, 10s));
    const std::vector<test::LoopbackHttpServer::Request> requests = server.Requests();
    const std::vector<std::string> names{"ModeAdventureWinLevel_3", "RewardedDoubleCoins", "ad_impression"};
    EXPECT_EQ(NamesIn(requests[0].body), names);  // the refused attempt
    EXPECT_EQ(NamesIn(requests[1].body), names);  // the same batch, whole and in order
    EXPECT_TRUE(requests[1].head.starts_with("POST /events HTTP/1.1")) << requests[1].head;
    EXPECT_NE(requests[1].head.find("Content-Type: application/x-ndjson"), std::string::npos);
    EXPECT_GE(requests[1].receivedAt - requests[0].receivedAt, 200ms);  // the back-off was kept

    for (int wait = 0; wait < 500 && service.Uploader()->LinesSent() < 3; ++wait) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(service.Uploader()->LinesSent(), 3u);
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(server.Requests().size(), 2u) << "a delivered batch is not sent again";
}

TEST_F(AnalyticsUploadTest, Endpoint_OnlyHttpAndHttpsAreAccepted) {
    EXPECT_TRUE(CheckAnalyticsEndpoint("https://stats.tuskmoor.example/v1/events").Ok());
    EXPECT_TRUE(CheckAnalyticsEndpoint("HTTP://127.0.0.1:8080/events").Ok());
    for (const char* refused : {"ftp://127.0.0.1/events", "file:///etc/passwd", "gopher://127.0.0.1/", "http://",
                                "127.0.0.1:8080/events", ""})
        EXPECT_FALSE(CheckAnalyticsEndpoint(refused).Ok()) << refused;
}

TEST_F(AnalyticsUploadTest, NonHttpEndpoint_IsRefusedAndNothingIsSent) {
    test::LoopbackHttpServer server(/*refusals=*/0);
    std::string endpoint = server.Url();
    endpoint.replace(0, 4, "ftp");  // the same server, asked for by another protocol
    log::TakeRecent();
    LocalAnalyticsService service(Def(endpoint), engine);
    EXPECT_EQ(service.Uploader(), nullptr);
    EXPECT_NE(log::TakeRecent().find("is not an http or https address"), std::string::npos);
    service.LogEvent("SkipPromo");
    service.Flush();
    EXPECT_FALSE(server.WaitForRequests(1, 300ms));
    EXPECT_TRUE(std::filesystem::exists(Def(endpoint).file)) << "the events are still kept in the file";
}

}  // namespace
}  // namespace tusk
