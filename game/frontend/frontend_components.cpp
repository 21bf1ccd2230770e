// The front end's component types, listed once.
#include "game/frontend/frontend_components.h"

#include "engine/content/component_registry.h"
#include "game/frontend/app_review.h"
#include "game/frontend/daily_reward.h"
#include "game/frontend/gun_selection.h"
#include "game/frontend/internet_checker.h"
#include "game/frontend/main_menu_mov_cam.h"
#include "game/frontend/main_menu_script.h"
#include "game/frontend/setting_row.h"
#include "game/frontend/settings_panel.h"
#include "game/frontend/share_app.h"
#include "game/frontend/sky_box_promo.h"
#include "game/frontend/splash_scrcipt.h"
#include "game/frontend/type_writer_effect.h"
#include "game/frontend/ui_manager.h"

namespace tusk {

// Hands the registry the front end's component types, each as a class, a name and a pointer to its
// static Describe function. Describe is passed, not called, so the registry decides when it runs.
// A new front-end component needs its header included above and its own row here.
void RegisterFrontendComponents(ComponentRegistry& registry) {
    registry.Add<MainMenuScript>("MainMenuScript", &MainMenuScript::Describe);
    registry.Add<GunSelection>("GunSelection", &GunSelection::Describe);
    // The string repeats the class's own spelling, odd as it is. The compiler does not compare the
    // two, so renaming the class leaves this name as it was, and anything that looks the type up
    // by name depends on the string.
    registry.Add<SplashScrcipt>("SplashScrcipt", &SplashScrcipt::Describe);
    registry.Add<UIManager>("UIManager", &UIManager::Describe);
    registry.Add<DailyReward>("DailyReward", &DailyReward::Describe);
    registry.Add<TypeWriterEffect>("TypeWriterEffect", &TypeWriterEffect::Describe);
    registry.Add<SkyBoxPromo>("SkyBoxPromo", &SkyBoxPromo::Describe);
    registry.Add<MainMenuMovCam>("MainMenuMovCam", &MainMenuMovCam::Describe);
    registry.Add<SettingsPanel>("SettingsPanel", &SettingsPanel::Describe);
    registry.Add<SettingRow>("SettingRow", &SettingRow::Describe);
    registry.Add<ShareApp>("ShareApp", &ShareApp::Describe);
    registry.Add<InternetChecker>("InternetChecker", &InternetChecker::Describe);
    registry.Add<appreview>("appreview", &appreview::Describe);
}

}  // namespace tusk
