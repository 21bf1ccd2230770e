// The developer log, on spdlog: one logger with a stderr sink, an optional file sink,
// and an in-memory sink that automation scripts read.
#include "engine/core/log.h"

#include <memory>
#include <mutex>

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

namespace tusk::log {
namespace {

class RecentLinesSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    std::string Take() {
        std::lock_guard lock(mutex_);
        return std::exchange(lines, {});
    }

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        lines.append(msg.payload.data(), msg.payload.size());
        lines.push_back('\n');
    }
    void flush_() override {}

private:
    std::string lines;
};

struct Logger {
    std::shared_ptr<spdlog::sinks::stderr_sink_mt> stderrSink = std::make_shared<spdlog::sinks::stderr_sink_mt>();
    std::shared_ptr<RecentLinesSink> recent = std::make_shared<RecentLinesSink>();
    std::shared_ptr<spdlog::logger> logger;

    Logger() {
        stderrSink->set_pattern("%v");
        logger = std::make_shared<spdlog::logger>("tuskmoor", spdlog::sinks_init_list{stderrSink, recent});
        logger->set_level(spdlog::level::info);
        logger->flush_on(spdlog::level::info);
    }
};

Logger& Get() {
    static Logger instance;
    return instance;
}

}  // namespace

bool OpenFile(const std::filesystem::path& stateDir) {
    std::error_code error;
    std::filesystem::create_directories(stateDir, error);
    if (error) {
        // Opening the file would only find no folder; why the folder couldn't be made is the
        // cause worth reporting (a read-only mount, say).
        Write(fmt::format("Log file in {} could not be opened ({}); logging to stderr only", stateDir.string(),
                          error.message()));
        return false;
    }
    try {
        auto file = std::make_shared<spdlog::sinks::basic_file_sink_mt>((stateDir / "tuskmoor.log").string());
        file->set_pattern("%Y-%m-%d %H:%M:%S.%e %v");
        Get().logger->sinks().push_back(file);
        return true;
    } catch (const spdlog::spdlog_ex& e) {
        Write(fmt::format("Log file in {} could not be opened ({}); logging to stderr only", stateDir.string(), e.what()));
        return false;
    }
}

void SetEchoToStderr(bool echo) {
    Get().stderrSink->set_level(echo ? spdlog::level::trace : spdlog::level::off);
}

void Write(std::string_view line) {
    Get().logger->info(line);
}

std::string TakeRecent() {
    return Get().recent->Take();
}

}  // namespace tusk::log
