// LoopbackHttpServer: one connection at a time, a Content-Length body, then the connection is closed.
#include "tests/services/analytics/loopback_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace tusk::test {
namespace {

std::size_t ContentLength(const std::string& head) {
    for (const char* name : {"Content-Length:", "content-length:"}) {
        const std::size_t at = head.find(name);
        if (at != std::string::npos) return std::strtoul(head.c_str() + at + std::string(name).size(), nullptr, 10);
    }
    return 0;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(int refusals) : refusals(refusals) {
    listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;  // any free port
    socklen_t length = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 8) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("the loopback server cannot listen");
    port = ntohs(address.sin_port);
    thread = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    ::shutdown(listener, SHUT_RDWR);  // wakes the poll in Serve
    thread.join();
    ::close(listener);
}

std::string LoopbackHttpServer::Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/events"; }

bool LoopbackHttpServer::WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex);
    return received.wait_for(lock, timeout, [&] { return requests.size() >= count; });
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::Requests() const {
    std::lock_guard lock(mutex);
    return requests;
}

void LoopbackHttpServer::Serve() {
    while (true) {
        pollfd waiting{listener, POLLIN, 0};
        if (::poll(&waiting, 1, -1) < 0 || (waiting.revents & (POLLHUP | POLLERR | POLLNVAL))) return;
        const int connection = ::accept(listener, nullptr, nullptr);
        if (connection < 0) return;
        Answer(connection);
        ::close(connection);
    }
}

void LoopbackHttpServer::Answer(int connection) {
    std::string data;
    char buffer[4096];
    std::size_t headEnd = std::string::npos;
    while (headEnd == std::string::npos || data.size() < headEnd + 4 + ContentLength(data.substr(0, headEnd))) {
        const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0) return;
        data.append(buffer, static_cast<std::size_t>(got));
        headEnd = data.find("\r\n\r\n");
    }
    bool refuse = false;
    {
        std::lock_guard lock(mutex);
        refuse = static_cast<int>(requests.size()) < refusals;
        requests.push_back({data.substr(0, headEnd), data.substr(headEnd + 4), std::chrono::steady_clock::now()});
    }
    received.notify_all();
    const std::string answer = refuse ? "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"
                                      : "HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n";
    ::send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
}

}  // namespace tusk::test
