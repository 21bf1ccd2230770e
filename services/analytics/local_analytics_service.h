// LocalAnalyticsService: keeps every event as a JSON line in the events file, and sends them on when
// an endpoint is set, without the game thread ever waiting on the disk or the network.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "services/analytics/analytics_event_line.h"
#include "services/analytics/analytics_service.h"
#include "services/analytics/analytics_settings.h"
#include "services/analytics/analytics_uploader.h"

namespace tusk {

class Engine;
class EventRing;
class RotatingFile;

struct LocalAnalyticsDef {
    std::filesystem::path file;  // the events file; its old parts sit beside it as file.1, file.2, ...
    AnalyticsSettings settings;
    std::size_t queueCapacity = 1 << 17;     // events waiting for the worker (a power of two or rounded up
                                             // to one; ~11 MB, a burst of 100,000 fits); more are dropped
                                             // and counted
    std::uintmax_t fileLimitBytes = 4 << 20;  // the events file moves aside when a line would pass this
    int keptOldFiles = 2;
    // How long a quiet trickle of events may wait before the worker writes it.
    std::chrono::milliseconds writeInterval{250};
    AnalyticsUploadDef upload;  // its endpoint comes from the settings
};

// LogEvent stamps the event and puts it on a bounded queue that takes no lock; a worker thread writes
// the queue to the file (and hands the lines to the uploader). A full queue drops the event and counts
// it: the game thread never waits. The queue has one pushing side: log from the main thread only. Disabled by the player's setting it keeps nothing, starts no thread and
// creates no file. An endpoint that is not http or https is refused with a log line (nothing is sent).
class LocalAnalyticsService final : public AnalyticsService {
public:
    // `engine` carries the dependency check's outcome to the main thread; it must outlive the service.
    LocalAnalyticsService(LocalAnalyticsDef def, Engine& engine);
    // Writes what is queued, then stops.
    ~LocalAnalyticsService() override;
    LocalAnalyticsService(const LocalAnalyticsService&) = delete;
    LocalAnalyticsService& operator=(const LocalAnalyticsService&) = delete;

    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, std::vector<Parameter> parameters) override;
    void CheckAndFixDependenciesAsync(std::function<void(AnalyticsDependencyStatus)> onChecked) override;

    // Waits until every event logged so far is in the file (and with the uploader). For shutdown and tests.
    void Flush();

    // Random per launch, written with every event, so that the lines of one play session can be told apart.
    const std::string& SessionId() const { return sessionId; }
    std::uint64_t DroppedEvents() const;
    bool Enabled() const { return def.settings.enabled; }
    // The player's switch at run time: off, events are dropped from now on (those already queued are
    // still written); on, the worker starts if the service began switched off.
    void SetEnabled(bool on);
    // Null unless a valid endpoint is set.
    const AnalyticsUploader* Uploader() const { return uploader.get(); }

private:
    void Start();
    void Enqueue(std::string_view name, std::vector<Parameter>&& parameters);
    void Run();
    bool WorkWaiting();
    void Write(const std::vector<AnalyticsEvent>& events);
    AnalyticsDependencyStatus CheckDependencies();

    LocalAnalyticsDef def;
    Engine& engine;
    const std::string sessionId;
    std::unique_ptr<RotatingFile> file;          // the worker's alone
    std::unique_ptr<AnalyticsUploader> uploader;

    // The game thread's way to the worker, which it never waits on.
    std::unique_ptr<EventRing> ring;
    std::atomic<std::uint64_t> accepted{0};
    std::atomic<std::uint64_t> dropped{0};

    // Between the worker and the rarer calls (the check, Flush, stopping); never taken by LogEvent.
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable written;
    std::vector<std::function<void(AnalyticsDependencyStatus)>> checks;
    std::uint64_t writtenCount = 0;
    bool flushRequested = false;
    bool stopping = false;
    std::thread worker;
};

}  // namespace tusk
