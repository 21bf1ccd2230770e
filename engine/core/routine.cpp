// Routine frames: finishing hands control back to the awaiting routine, if any.
#include "engine/core/routine.h"

#include <exception>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace tusk {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& promise = finished.promise();
    if (promise.continuation) return promise.continuation;
    if (promise.wait) promise.wait->done = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // Nothing is thrown through the frame loop: the routine ends here and says why.
    try {
        throw;
    } catch (const std::exception& e) {
        log::Write(fmt::format("A routine ended with an error: {}", e.what()));
    } catch (...) {
        log::Write("A routine ended with an unknown error");
    }
}

}  // namespace tusk
