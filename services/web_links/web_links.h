// WebLinks: opening web addresses in the player's browser, and the desktop's way of doing it.
//
//   SpawnLauncher launcher;                 // starts programs with an argument vector, never a shell
//   DesktopWebLinks links(launcher);
//   links.OpenWebAddress("https://example.org/privacy");   // runs: xdg-open https://example.org/privacy
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace tusk {

class WebLinks {
public:
    virtual ~WebLinks() = default;
    // Opens `address` when it is an http or https address (see IsOpenableWebAddress); anything else is
    // refused with a log line. False when refused or when the browser could not be started.
    virtual bool OpenWebAddress(const std::string& address) = 0;
};

// Starts a program without waiting for it. argv[0] is the program, looked up on PATH.
class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;
    virtual bool Launch(const std::vector<std::string>& argv, std::string* whyNot) = 0;
};

// posix_spawnp with the argument vector as given: no shell ever sees the arguments.
class SpawnLauncher final : public ProcessLauncher {
public:
    ~SpawnLauncher() override;
    bool Launch(const std::vector<std::string>& argv, std::string* whyNot) override;

private:
    // Children that have finished are collected at the next launch, so none lingers as a zombie.
    void ReapFinished();
    std::vector<pid_t> children;
};

// The desktop's browser through xdg-open.
class DesktopWebLinks final : public WebLinks {
public:
    explicit DesktopWebLinks(ProcessLauncher& launcher) : launcher(launcher) {}
    bool OpenWebAddress(const std::string& address) override;

private:
    ProcessLauncher& launcher;
};

}  // namespace tusk
