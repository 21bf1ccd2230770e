// LocalAnalyticsService: the queue, the worker that writes it, and the dependency check.
#include "services/analytics/local_analytics_service.h"

#include <random>
#include <system_error>

#include <fmt/format.h>
#include <unistd.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "services/analytics/event_ring.h"
#include "services/analytics/rotating_file.h"

namespace tusk {
namespace {

std::string NewSessionId() {
    std::random_device random;
    const std::uint64_t high = random();
    const std::uint64_t low = random();
    return fmt::format("{:016x}", (high << 32) ^ low);
}

}  // namespace

LocalAnalyticsService::LocalAnalyticsService(LocalAnalyticsDef analyticsDef, Engine& engine)
    : def(std::move(analyticsDef)), engine(engine), sessionId(NewSessionId()) {
    if (def.settings.enabled) Start();
}

void LocalAnalyticsService::SetEnabled(bool on) {
    def.settings.enabled = on;
    if (on && !worker.joinable()) Start();
}

void LocalAnalyticsService::Start() {
    file = std::make_unique<RotatingFile>(def.file, def.fileLimitBytes, def.keptOldFiles);
    if (!def.settings.endpoint.empty()) {
        if (Result<void> endpoint = CheckAnalyticsEndpoint(def.settings.endpoint); endpoint) {
            def.upload.endpoint = def.settings.endpoint;
            uploader = std::make_unique<AnalyticsUploader>(def.upload);
        } else {
            log::Write(fmt::format("analytics: {}; events are kept in the file only", endpoint.ErrorMessage()));
        }
    }
    ring = std::make_unique<EventRing>(def.queueCapacity);
    worker = std::thread([this] { Run(); });
}

LocalAnalyticsService::~LocalAnalyticsService() {
    if (!worker.joinable()) return;
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    worker.join();
}

void LocalAnalyticsService::LogEvent(std::string_view name) { Enqueue(name, {}); }

void LocalAnalyticsService::LogEvent(std::string_view name, std::vector<Parameter> parameters) {
    Enqueue(name, std::move(parameters));
}

void LocalAnalyticsService::Enqueue(std::string_view name, std::vector<Parameter>&& parameters) {
    if (!def.settings.enabled) return;
    if (!ring->TryPush(std::chrono::system_clock::now(), name, std::move(parameters))) {
        dropped.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    accepted.fetch_add(1, std::memory_order_relaxed);
    // The worker also wakes on its own every write interval. Past half full it is woken on every event:
    // a wake-up lost to the race with its going to sleep costs one event's delay, not a full queue, and
    // with nobody asleep a notify is no system call.
    if (ring->Size() > ring->Capacity() / 2) wake.notify_one();
}

void LocalAnalyticsService::CheckAndFixDependenciesAsync(std::function<void(AnalyticsDependencyStatus)> onChecked) {
    if (!def.settings.enabled) {
        // Switched off, the service needs nothing.
        engine.Post([onChecked = std::move(onChecked)] { onChecked(AnalyticsDependencyStatus::Available); });
        return;
    }
    {
        std::lock_guard lock(mutex);
        checks.push_back(std::move(onChecked));
    }
    wake.notify_one();
}

void LocalAnalyticsService::Flush() {
    if (!worker.joinable()) return;
    std::unique_lock lock(mutex);
    const std::uint64_t target = accepted.load();
    flushRequested = true;
    wake.notify_one();
    written.wait(lock, [&] { return writtenCount >= target; });
}

std::uint64_t LocalAnalyticsService::DroppedEvents() const { return dropped.load(); }

bool LocalAnalyticsService::WorkWaiting() {
    return stopping || flushRequested || !checks.empty() || ring->Size() > ring->Capacity() / 2;
}

void LocalAnalyticsService::Run() {
    std::vector<AnalyticsEvent> batch;
    batch.reserve(ring->Capacity());
    std::unique_lock lock(mutex);
    while (true) {
        wake.wait_for(lock, def.writeInterval, [this] { return WorkWaiting(); });
        std::vector<std::function<void(AnalyticsDependencyStatus)>> checksNow = std::move(checks);
        checks.clear();
        flushRequested = false;
        const bool stop = stopping;
        lock.unlock();

        if (!checksNow.empty()) {
            const AnalyticsDependencyStatus status = CheckDependencies();
            for (auto& onChecked : checksNow)
                engine.Post([onChecked = std::move(onChecked), status] { onChecked(status); });
        }
        // Moved out at once, so that the ring has its room back while the lines are written.
        ring->TakeAll([&batch](AnalyticsEvent& event) { batch.push_back(std::move(event)); });
        Write(batch);
        const std::uint64_t count = batch.size();
        batch.clear();

        lock.lock();
        writtenCount += count;
        written.notify_all();
        // Stopping comes from the game thread, after its last LogEvent: the ring is empty now.
        if (stop && ring->Size() == 0) return;
    }
}

void LocalAnalyticsService::Write(const std::vector<AnalyticsEvent>& events) {
    if (events.empty()) return;
    std::vector<std::string> lines;
    lines.reserve(events.size());
    std::size_t lost = 0;
    for (const AnalyticsEvent& event : events) {
        std::string line = FormatAnalyticsEventLine(event, sessionId);
        if (!file->AppendLine(line)) ++lost;
        if (uploader) lines.push_back(std::move(line));
    }
    file->Flush();
    if (lost > 0) log::Write(fmt::format("analytics: {} events could not be written to {}", lost, file->Path().string()));
    if (uploader) uploader->Add(std::move(lines));
}

AnalyticsDependencyStatus LocalAnalyticsService::CheckDependencies() {
    // The repair: a missing folder is created. The file itself is opened (and made) by the first event.
    std::error_code error;
    std::filesystem::create_directories(def.file.parent_path(), error);
    const std::filesystem::path folder = def.file.parent_path();
    if (!std::filesystem::is_directory(folder, error) || ::access(folder.c_str(), W_OK) != 0)
        return AnalyticsDependencyStatus::UnavailableStorage;
    if (uploader && !AnalyticsUploader::LibraryReady()) return AnalyticsDependencyStatus::UnavailableNetwork;
    return AnalyticsDependencyStatus::Available;
}

}  // namespace tusk
