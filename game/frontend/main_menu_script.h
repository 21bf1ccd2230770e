// MainMenuScript: the main menu — coin balance, mode panels, level grids with their locks, the
// rewarded offers, and the loading bar into a mode's scene.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;
class Button;
class GameObject;
class ProgressStore;
class Slider;
class Text;

// One per "MainMenu" scene; the ad broker and the daily reward reach it through `instance`. It keeps
// nothing between calls but its scene references: every decision reads the progress store afresh.
class MainMenuScript : public Component {
public:
    static void Describe(ComponentTypeBuilder<MainMenuScript>& type);

    static Ref<MainMenuScript> instance;

    // Per mode (1 hunting, 2 jeep, 3 helicopter): the level buttons, index 0 = level 1, and the lock
    // overlay drawn over the button of the same index (at least as many overlays as buttons).
    std::vector<Ref<Button>> mode1Levels;
    std::vector<Ref<GameObject>> mode1LevelsLocked;
    std::vector<Ref<Button>> mode2Levels;
    std::vector<Ref<GameObject>> mode2LevelsLocked;
    std::vector<Ref<Button>> mode3Levels;
    std::vector<Ref<GameObject>> mode3LevelsLocked;
    std::vector<Ref<GameObject>> modePanel;  // the level-selection panel of mode index 0, 1, 2
    Ref<GameObject> gunSelection;            // the carousel's panel; opened by the scene's buttons
    Ref<Text> coinsText;
    Ref<GameObject> loadingPanel;
    Ref<Slider> loadingSlider;
    Ref<GameObject> unlockButton1, unlockButton2, unlockButton3;  // each mode's unlock-all offer
    Ref<GameObject> unlockPanel;

    // Buttons
    void SelectMode(int modeIndex);
    void SelectLevel(int levelIndex);
    void SelectLevelJeep(int levelIndex);
    void SelectLevelHelicopter(int levelIndex);
    void GetCoins();
    void UnlockAllLevelsMode1();
    void UnlockAllLevelsMode2();
    void UnlockAllLevelsMode3();
    void ShowInter();

    // Reward callbacks, called by the ad broker once the reward is earned.
    void AfterGetCoins();
    void AfterUnlockAllLevelsMode1();
    void AfterUnlockAllLevelsMode2();
    void AfterUnlockAllLevelsMode3();

    void UpdateCoins();
    void CheckUnlockLevelsMode1();
    void CheckUnlockLevelsMode2();
    void CheckUnlockLevelsMode3();
    void LoadingScreen();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    struct ModeGrid {
        const std::vector<Ref<Button>>& levels;
        const std::vector<Ref<GameObject>>& locked;
        const Ref<GameObject>& unlockOffer;
    };
    ModeGrid GridOf(int modeNumber) const;
    void CheckUnlockLevels(int modeNumber);
    void AfterUnlockAllLevels(int modeNumber, const char* analyticsEvent);
    ProgressStore& Progress();
    Routine LoadingRoutine();
};

}  // namespace tusk
