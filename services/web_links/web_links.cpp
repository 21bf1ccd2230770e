// WebLinks on the desktop: the address checked, then xdg-open started by posix_spawnp.
#include "services/web_links/web_links.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "services/web_links/web_address.h"

// Checks a web address, then starts xdg-open with it as a single argument and returns without
// waiting. The launcher remembers the process ids it started and collects finished ones on its
// next launch and on destruction.
extern char** environ;

namespace tusk {

SpawnLauncher::~SpawnLauncher() { ReapFinished(); }

void SpawnLauncher::ReapFinished() {
    // waitpid gives 0 while the child still runs, so only those stay listed; a collected child or
    // an error drops the entry.
    std::erase_if(children, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
}

bool SpawnLauncher::Launch(const std::vector<std::string>& argv, std::string* whyNot) {
    ReapFinished();
    if (argv.empty()) {
        if (whyNot) *whyNot = "no program was named";
        return false;
    }
    std::vector<char*> arguments;
    arguments.reserve(argv.size() + 1);
    for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
    // The argument array must end with a null pointer. The others point into `argv`, which
    // outlives the call.
    arguments.push_back(nullptr);
    pid_t child = 0;
    const int failed = posix_spawnp(&child, arguments[0], nullptr, nullptr, arguments.data(), environ);
    // posix_spawnp returns the error number itself, so strerror takes the result and not errno.
    if (failed != 0) {
        if (whyNot) *whyNot = fmt::format("{} could not be started: {}", argv[0], std::strerror(failed));
        return false;
    }
    children.push_back(child);
    return true;
}

bool DesktopWebLinks::OpenWebAddress(const std::string& address) {
    std::string whyNot;
    if (!IsOpenableWebAddress(address, &whyNot)) {
        log::Write(fmt::format("Web link refused: \"{}\": {}", PrintableAddress(address), whyNot));
        return false;
    }
    if (!launcher.Launch({"xdg-open", address}, &whyNot)) {
        log::Write(fmt::format("Web link not opened: \"{}\": {}", address, whyNot));
        return false;
    }
    // xdg-open runs on by itself: whether a browser took the address is not known here.
    log::Write(fmt::format("Web link handed to xdg-open: \"{}\"", address));
    return true;
}

}  // namespace tusk
