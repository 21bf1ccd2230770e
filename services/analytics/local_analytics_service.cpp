// LocalAnalyticsService: the queue, the worker that writes it, and the dependency check.
#include "services/analytics/local_analytics_service.h"

#include <random>
#include <system_error>

#include <fmt/format.h>
#include <unistd.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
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
    if (!def.settings.enabled) return;
    file = std::make_unique<RotatingFile>(def.file, def.fileLimitBytes, def.keptOldFiles);
    if (!def.settings.endpoint.empty()) {
        if (Result<void> endpoint = CheckAnalyticsEndpoint(def.settings.endpoint); endpoint) {
            def.upload.endpoint = def.settings.endpoint;
            uploader = std::make_unique<AnalyticsUploader>(def.upload);
        } else {
            log::Writef("analytics: {}; events are kept in the file only", endpoint.ErrorMessage());
        }
    }
    queue.reserve(def.queueCapacity);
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

void LocalAnalyticsService::LogEvent(std::string_view name) { Enqueue({std::chrono::system_clock::now(), std::string(name), {}}); }

void LocalAnalyticsService::LogEvent(std::string_view name, std::vector<Parameter> parameters) {
    Enqueue({std::chrono::system_clock::now(), std::string(name), std::move(parameters)});
}

void LocalAnalyticsService::Enqueue(AnalyticsEvent event) {
    if (!def.settings.enabled) return;
    bool wakeWorker = false;
    {
        std::lock_guard lock(mutex);
        if (queue.size() >= def.queueCapacity) {
            ++dropped;
            return;
        }
        queue.push_back(std::move(event));
        ++accepted;
        // The worker also wakes on its own every write interval; waking it at half capacity keeps a
        // burst from filling the queue, while a trickle of events costs the game no system call.
        wakeWorker = queue.size() == def.queueCapacity / 2 + 1;
    }
    if (wakeWorker) wake.notify_one();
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
    const std::uint64_t target = accepted;
    flushRequested = true;
    wake.notify_one();
    written.wait(lock, [&] { return writtenCount >= target; });
}

std::uint64_t LocalAnalyticsService::DroppedEvents() const {
    std::lock_guard lock(mutex);
    return dropped;
}

void LocalAnalyticsService::Run() {
    std::vector<AnalyticsEvent> batch;
    batch.reserve(def.queueCapacity);
    std::unique_lock lock(mutex);
    while (true) {
        wake.wait_for(lock, def.writeInterval, [this] {
            return stopping || flushRequested || !checks.empty() || queue.size() > def.queueCapacity / 2;
        });
        batch.swap(queue);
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
        Write(batch);
        const std::uint64_t count = batch.size();
        batch.clear();

        lock.lock();
        writtenCount += count;
        written.notify_all();
        if (stop && queue.empty()) return;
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
    if (lost > 0) log::Writef("analytics: {} events could not be written to {}", lost, file->Path().string());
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
