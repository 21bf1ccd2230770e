// EngineFixture: frames on a manual clock.
#include "tests/engine/core/engine_fixture.h"

#include "engine/core/log.h"

namespace tusk {

EngineFixture::EngineFixture() {
    log::SetEchoToStderr(false);
    // The result is dropped on purpose, so messages left by an earlier test don't show up in this
    // one.
    log::TakeRecent();
}

void EngineFixture::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        ++ticks;
        // The target time is worked out from origin each time, because adding 1/60 repeatedly
        // would pile up rounding errors. After 60 ticks the target is exactly origin + 1.
        clock.Advance(origin + ticks / 60.0 - clock.NowSeconds());
        engine.Frame();
    }
}

void EngineFixture::FrameOf(double seconds) {
    clock.Advance(seconds);
    engine.Frame();
    // An odd-length frame leaves the old grid, so counting restarts from here.
    origin = clock.NowSeconds();
    ticks = 0;
}

void EngineFixture::Open(const std::string& name, const std::function<void(Scene&)>& fill) {
    engine.RegisterScene(name, 0, [fill](Scene& scene) -> Result<void> {
        fill(scene);
        return {};
    });
    const Result<void> opened = engine.OpenScene(name);
    ASSERT_TRUE(opened) << opened.ErrorMessage();
}

}  // namespace tusk
