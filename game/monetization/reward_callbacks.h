// The reward callbacks behind the broker's and the facade's reward steps, one per reward key.
#pragma once

namespace tusk::reward_callback {

// Each calls its callback on the live instance of the screen that owns it; while that screen is not
// there (its scene is not loaded), the reward is dropped without a message.
void AfterGetCoins();               // MainMenuScript
void AfterUnlockAllLevelsMode1();   // MainMenuScript
void AfterUnlockAllLevelsMode2();   // MainMenuScript
void AfterUnlockAllLevelsMode3();   // MainMenuScript
void AfterTryGun();                 // GunSelection
void AfterUnlockAllGuns();          // GunSelection
void AfterClaimReward2();           // DailyReward
void AfterDoubleCoins();            // GameManager
void AfterSkip();                   // GameManager
void AfterSkipTimeline();           // GameManager
void AfterCanStopFailReviveMode1(); // GameManager
void AfterJeepDoubleCoins();        // GameManagerRunner
void AfterJeepSkip();               // GameManagerRunner
void AfterHeliDoubleCoins();        // GameManagerHeli
void AfterHeliSkip();               // GameManagerHeli
void AfterCanStopFailReviveMode3(); // GameManagerHeli
void AfterAdUnlockWinGun();         // GunUnlock

}  // namespace tusk::reward_callback
