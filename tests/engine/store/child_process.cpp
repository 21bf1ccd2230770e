// Forked test children.
#include "tests/engine/store/child_process.h"

#include <csignal>
#include <stdexcept>

#include <sys/wait.h>
#include <unistd.h>

namespace tusk::test {

// Runs a function in a forked child joined to the parent by two pipes, one for reports and one
// whose closing serves as a signal. Each side closes the pipe ends it doesn't use, since end of
// file arrives only when no process holds the write end. Read relies on that to stop early, and so
// does a child waiting for CloseCommands.
ChildProcess::ChildProcess(const std::function<int(int reportFd, int commandFd)>& body) {
    int report[2];
    int command[2];
    if (pipe(report) != 0 || pipe(command) != 0) {
        throw std::runtime_error("pipe failed");
    }
    pid = fork();
    if (pid < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid == 0) {
        close(report[0]);
        close(command[1]);
        int code = 100;
        try {
            code = body(report[1], command[0]);
        } catch (...) {
            // An exception must not unwind out of the child's branch into the parent's test code,
            // so it becomes an exit code.
            code = 101;
        }
        _exit(code);
    }
    close(report[1]);
    close(command[0]);
    reportRead = report[0];
    commandWrite = command[1];
}

ChildProcess::~ChildProcess() {
    if (pid > 0) {
        // Killing comes first because a child still waiting for commands would leave Wait blocked.
        Kill();
        Wait();
    }
    CloseCommands();
    close(reportRead);
}

std::string ChildProcess::Read(size_t count) {
    std::string bytes(count, '\0');
    size_t got = 0;
    while (got < count) {
        const ssize_t n = read(reportRead, bytes.data() + got, count - got);
        if (n <= 0) {
            break;
        }
        got += static_cast<size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

void ChildProcess::CloseCommands() {
    if (commandWrite >= 0) {
        close(commandWrite);
        commandWrite = -1;
    }
}

void ChildProcess::Kill() {
    if (pid > 0) {
        kill(pid, SIGKILL);
    }
}

int ChildProcess::Wait() {
    int status = 0;
    if (pid > 0) {
        waitpid(pid, &status, 0);
        // Forgetting the pid makes later Kill and Wait calls do nothing, so a reused process id is
        // never signalled.
        pid = -1;
    }
    return status;
}

}  // namespace tusk::test
