// SplashScrcipt: the splash bar and the hand-over to "MainMenu".
#include "game/frontend/splash_scrcipt.h"

#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"
#include "engine/ui/slider.h"
#include "game/shell/loading_bar.h"

namespace tusk {

// Runs the splash as one coroutine: Start launches it, it fills the bar over timeInterval, and
// then it asks the engine for the menu scene.
void SplashScrcipt::Describe(ComponentTypeBuilder<SplashScrcipt>& type) {
    type.Field("loadingBar", &SplashScrcipt::loadingBar).Field("timeInterval", &SplashScrcipt::timeInterval);
}

void SplashScrcipt::Start() { StartRoutine(FillThenOpenMenu()); }

Routine SplashScrcipt::FillThenOpenMenu() {
    // The scene request must stay behind this await, or the menu would be requested before the bar
    // has filled.
    co_await FillLoadingBar(GetEngine(), loadingBar, timeInterval);
    GetEngine().LoadScene("MainMenu");
}

}  // namespace tusk
