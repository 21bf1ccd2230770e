// The reward callbacks: each reaches its owner through the owner's static instance.
#include "game/monetization/reward_callbacks.h"

#include "game/frontend/daily_reward.h"
#include "game/frontend/gun_selection.h"
#include "game/frontend/main_menu_script.h"
#include "game/mission/game_manager.h"
#include "game/mission/game_manager_heli.h"
#include "game/mission/game_manager_runner.h"
#include "game/mission/gun_unlock.h"

namespace tusk::reward_callback {
namespace {

// Turns a parameterless reward step into a member call on the screen or mission controller held in
// its class's static instance. Each function passes a member pointer, from which the template
// deduces the owner class, and the helper reads that class's instance at call time, so nothing is
// cached between calls. When the instance is empty the step ends there: the reward is not queued
// for a later scene.
template <class Owner>
void CallOnInstance(void (Owner::*callback)()) {
    if (Owner* owner = Owner::instance.Get()) (owner->*callback)();
}

// The vehicle modes' controllers spell their static instance with a capital.
template <class Owner>
void CallOnModeInstance(void (Owner::*callback)()) {
    // The member's spelling is fixed in the template body, so an owner class that has only the
    // lowercase one fails to compile here.
    if (Owner* owner = Owner::Instance.Get()) (owner->*callback)();
}

}  // namespace

void AfterGetCoins() { CallOnInstance(&MainMenuScript::AfterGetCoins); }
void AfterUnlockAllLevelsMode1() { CallOnInstance(&MainMenuScript::AfterUnlockAllLevelsMode1); }
void AfterUnlockAllLevelsMode2() { CallOnInstance(&MainMenuScript::AfterUnlockAllLevelsMode2); }
void AfterUnlockAllLevelsMode3() { CallOnInstance(&MainMenuScript::AfterUnlockAllLevelsMode3); }
void AfterTryGun() { CallOnInstance(&GunSelection::AfterTryGun); }
void AfterUnlockAllGuns() { CallOnInstance(&GunSelection::AfterUnlockAllGuns); }
void AfterClaimReward2() { CallOnInstance(&DailyReward::AfterClaimReward2); }
void AfterDoubleCoins() { CallOnInstance(&GameManager::AfterDoubleCoins); }
void AfterSkip() { CallOnInstance(&GameManager::AfterSkip); }
void AfterSkipTimeline() { CallOnInstance(&GameManager::AfterSkipTimeline); }
// The two revive callbacks share a method name but not an owner: mode 1 goes to GameManager, mode
// 3 to GameManagerHeli.
void AfterCanStopFailReviveMode1() { CallOnInstance(&GameManager::AfterCanStopFailRevive); }
void AfterAdUnlockWinGun() { CallOnInstance(&GunUnlock::AfterAdUnlockWinGun); }

void AfterJeepDoubleCoins() { CallOnModeInstance(&GameManagerRunner::AfterDoubleCoins); }
void AfterJeepSkip() { CallOnModeInstance(&GameManagerRunner::AfterSkip); }

void AfterHeliDoubleCoins() { CallOnModeInstance(&GameManagerHeli::AfterDoubleCoins); }
void AfterHeliSkip() { CallOnModeInstance(&GameManagerHeli::AfterSkip); }
void AfterCanStopFailReviveMode3() { CallOnModeInstance(&GameManagerHeli::AfterCanStopFailRevive); }

}  // namespace tusk::reward_callback
