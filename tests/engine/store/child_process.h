// A forked child for tests that need a second process: it reports through one pipe and
// waits for the parent through another.
#pragma once

#include <functional>
#include <string>

#include <sys/types.h>

namespace tusk::test {

class ChildProcess {
public:
    // Forks and runs `body(reportFd, commandFd)` in the child, which then exits with the
    // returned code without running the parent's destructors. Reading `commandFd` returns 0
    // once the parent calls CloseCommands().
    explicit ChildProcess(const std::function<int(int reportFd, int commandFd)>& body);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    // Kills and reaps a child that is still running.
    ~ChildProcess();

    // Blocks until `count` bytes have arrived or the child has closed its end; returns what came.
    std::string Read(size_t count);
    void CloseCommands();
    void Kill();
    // The waitpid status.
    int Wait();

private:
    pid_t pid = -1;
    int reportRead = -1;
    int commandWrite = -1;
};

}  // namespace tusk::test
