// Fuzzing support: the shared registry, the content check of one file and the scratch folder.
#include "tests/fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "app/component_types.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_library.h"
#include "engine/core/log.h"

namespace tusk::fuzz {
namespace {

// Registering every type costs more than a small input's check, so it happens once per process.
const ComponentRegistry& GameRegistry() {
    static const ComponentRegistry registry = [] {
        ComponentRegistry made;
        RegisterAllComponents(made);
        return made;
    }();
    return registry;
}

}  // namespace

void CheckContentFile(const std::string& relative, std::string_view text) {
    log::SetEchoToStderr(false);
    ContentLibrary library(GameRegistry());
    library.AddText(relative, text);
    (void)library.CheckAll();
    (void)log::TakeRecent();
}

const std::string& ScratchFolder() {
    namespace fs = std::filesystem;
    const char* tmp = std::getenv("TMPDIR");
    static const std::string folder =
        (fs::path(tmp && *tmp ? tmp : "/tmp") / ("tusk-fuzz-" + std::to_string(getpid()))).string();
    std::error_code error;
    fs::remove_all(folder, error);
    fs::create_directories(folder, error);
    return folder;
}

}  // namespace tusk::fuzz
