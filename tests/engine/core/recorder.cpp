// Recorder: logs the call, then runs the hook the test gave for it.
#include "tests/engine/core/recorder.h"

namespace tusk {

void Recorder::Call(const std::string& callback) {
    log.push_back(name + "." + callback);
    // Copied first: a hook may replace itself or add others.
    if (auto hook = hooks.find(callback); hook != hooks.end()) {
        const std::function<void()> run = hook->second;
        run();
    }
}

}  // namespace tusk
