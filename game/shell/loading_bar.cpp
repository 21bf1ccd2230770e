// The loading bar's fill over game time.
#include "game/shell/loading_bar.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/slider.h"

namespace tusk {

// Fills a slider over game time, adding each frame's duration before showing it, so the last pass
// shows 1; zero or negative seconds skip the loop, and with it the division.
Routine FillLoadingBar(Engine& engine, Ref<Slider> bar, float seconds, std::function<void(float)> onFill) {
    float elapsed = 0;
    while (elapsed < seconds) {
        elapsed += engine.time.deltaTime;
        const float fill = std::clamp(elapsed / seconds, 0.0f, 1.0f);
        if (Slider* slider = bar.Get()) slider->SetValue(fill);
        if (onFill) onFill(fill);
        co_await NextFrame{};
    }
}

}  // namespace tusk
