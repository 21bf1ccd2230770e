// LoopbackHttpServer: a tiny HTTP server on 127.0.0.1 that records what is posted to it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tusk::test {

class LoopbackHttpServer {
public:
    struct Request {
        std::string head;  // request line and headers
        std::string body;
        std::chrono::steady_clock::time_point receivedAt;
    };

    // Answers the first `refusals` requests with 503, every later one with 204.
    explicit LoopbackHttpServer(int refusals);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    std::string Url() const;
    // True once `count` requests have come in; false when `timeout` passes first.
    bool WaitForRequests(std::size_t count, std::chrono::milliseconds timeout);
    std::vector<Request> Requests() const;

private:
    void Serve();
    void Answer(int connection);

    int listener = -1;
    int port = 0;
    int refusals;
    mutable std::mutex mutex;
    std::condition_variable received;
    std::vector<Request> requests;
    std::thread thread;
};

}  // namespace tusk::test
