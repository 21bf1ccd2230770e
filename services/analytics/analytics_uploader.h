// AnalyticsUploader: sends the event lines in batches to an HTTP(S) endpoint from its own thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/result.h"

namespace tusk {

struct AnalyticsUploadDef {
    std::string endpoint;                                         // checked with CheckAnalyticsEndpoint first
    std::size_t batchLines = 500;                                 // lines per request at most
    std::size_t backlogLines = 20000;                             // lines waiting to be sent; the oldest go first
    std::chrono::milliseconds firstRetryDelay{2000};              // after a failure; doubles on each further one
    std::chrono::milliseconds longestRetryDelay{5 * 60 * 1000};
    std::chrono::milliseconds requestTimeout{10000};
};

// Only http and https addresses with a host are accepted.
Result<void> CheckAnalyticsEndpoint(const std::string& endpoint);

// A batch is one POST of newline-separated JSON lines; any 2xx answer takes it off the backlog.
// A failed request (no connection, an error status) is tried again after a delay that doubles each
// time, up to the longest; a success brings the delay back to the first. Lines past the backlog's
// size push out the oldest ones (they are still in the events file).
class AnalyticsUploader {
public:
    explicit AnalyticsUploader(AnalyticsUploadDef def);
    // Stops without waiting for the backlog to be sent; a request under way ends within its timeout.
    ~AnalyticsUploader();
    AnalyticsUploader(const AnalyticsUploader&) = delete;
    AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

    // Whether libcurl started in this process (it is started once, by the first call or uploader).
    static bool LibraryReady();

    // Any thread; never waits on the network.
    void Add(std::vector<std::string> lines);

    std::uint64_t LinesSent() const;
    std::uint64_t LinesPushedOut() const;

private:
    void Run();
    bool Send(const std::string& body) const;

    AnalyticsUploadDef def;
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::string> backlog;
    std::uint64_t sent = 0;
    std::uint64_t pushedOut = 0;
    bool stopping = false;
    std::thread thread;
};

}  // namespace tusk
