// InternetChecker: the repeating test, the freeze and the resume.
#include "game/frontend/internet_checker.h"

#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/monetization/game_services.h"
#include "kit/settings/player_settings.h"
#include "services/reachability/reachability.h"

namespace tusk {

// Tests the network at a fixed interval and holds game time at 0 while there is none. Start
// launches TestForever, which calls CheckInternet after each wait; that call either freezes the
// game or goes through Resume to Unfreeze. The `frozen` flag joins these paths: the speed is saved
// when a freeze begins and put back once, whether the network returns, the player chooses to go
// on, or the component is disabled.
void InternetChecker::Describe(ComponentTypeBuilder<InternetChecker>& type) {
    type.Field("internetPanel", &InternetChecker::internetPanel)
        .Method("PlayWithoutNetwork", &InternetChecker::PlayWithoutNetwork);
}

void InternetChecker::Start() { StartRoutine(TestForever()); }

Routine InternetChecker::TestForever() {
    for (;;) {
        // Real time is essential: at time scale 0 a wait in game time would not end, and the
        // returning network would go unnoticed.
        co_await WaitForSecondsRealtime{kTestIntervalSeconds};
        CheckInternet();
    }
}

bool InternetChecker::Offline() {
    const GameServices* services = GameServices::Of(GetEngine());
    // Without services or a reachability service there is nothing to ask, which counts as online,
    // so the game is not frozen.
    if (!services || services->device.offlineOk || !services->device.reachability) return false;
    // Read at every test: the settings panel's switch applies at once.
    if (const PlayerSettings* settings = GetEngine().GetSystem<PlayerSettings>(); settings && settings->Choices().offlineOk)
        return false;
    return services->device.reachability->InternetReachability() == NetworkReachability::NotReachable;
}

void InternetChecker::CheckInternet() {
    Time& time = GetEngine().time;
    if (!Offline()) return Resume("Network: back; the game goes on");
    SetActive(internetPanel, true);
    // Saved on the first offline test only; a second save would store the 0 set below, and
    // resuming would leave the game stopped.
    if (!frozen) {
        frozen = true;
        speedBeforeFreeze = time.timeScale;
        log::Write("Network: none; the game waits for it");
    }
    // Held at 0 at every test: something that set its own speed meanwhile does not run on offline.
    time.timeScale = 0;
}

void InternetChecker::PlayWithoutNetwork() {
    PlayerSettings* settings = GetEngine().GetSystem<PlayerSettings>();
    if (!settings) return log::Write("Network: no player settings to keep the choice in");
    PlayerChoices choices = settings->Choices();
    choices.offlineOk = true;
    settings->Set(choices);
    Resume("Network: none; the game goes on without it, as the player chose");
}

void InternetChecker::Resume(const char* why) {
    SetActive(internetPanel, false);
    if (Unfreeze()) log::Write(why);
}

bool InternetChecker::Unfreeze() {
    if (!frozen) return false;
    frozen = false;
    GetEngine().time.timeScale = speedBeforeFreeze;
    return true;
}

void InternetChecker::OnDisable() { Unfreeze(); }

}  // namespace tusk
