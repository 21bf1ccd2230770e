// WeaponManager: choosing, switching and scoping the player's guns.
#include "kit/weapons/weapon_manager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "kit/player/player_look.h"
#include "kit/settings/player_settings.h"
#include "kit/weapons/weapon.h"

namespace tusk {

void WeaponManager::Describe(ComponentTypeBuilder<WeaponManager>& type) {
    type.Field("weapons", &WeaponManager::weapons)
        .Field("firstWeaponIndex", &WeaponManager::firstWeaponIndex)
        .Field("ammoText", &WeaponManager::ammoText)
        .Field("ammoTextShadow", &WeaponManager::ammoTextShadow)
        .Field("aimCamera", &WeaponManager::aimCamera)
        .Field("scopeOverlay", &WeaponManager::scopeOverlay)
        .Field("scopeReticles", &WeaponManager::scopeReticles)
        .Field("crosshair", &WeaponManager::crosshair)
        .Field("lowerSeconds", &WeaponManager::lowerSeconds)
        .Field("raiseSeconds", &WeaponManager::raiseSeconds)
        .Method("Reload", &WeaponManager::Reload)
        .Method("ToggleScope", &WeaponManager::ToggleScope)
        .Method("SelectNextWeapon", &WeaponManager::SelectNextWeapon);
}

Weapon* WeaponManager::CurrentWeapon() const { return currentWeapon.Get(); }

Weapon* WeaponManager::WeaponAt(int index) const {
    if (index < 0 || index >= WeaponCount()) return nullptr;
    GameObject* gun = weapons[static_cast<size_t>(index)].Get();
    return gun ? gun->GetComponent<Weapon>() : nullptr;
}

Transform& WeaponManager::AimTransform() const {
    Camera* camera = aimCamera.Get();
    return camera ? camera->GetTransform() : GetTransform();
}

void WeaponManager::Start() {
    onStartup.Invoke();
    if (Camera* camera = aimCamera.Get()) unscopedFieldOfView = camera->fieldOfView;
    FollowFieldOfViewSetting();
    ShowScopePicture(nullptr);
    if (!WeaponAt(firstWeaponIndex)) {
        log::Write(fmt::format("WeaponManager: first weapon {} is not a gun of the weapon order ({} guns)",
                               firstWeaponIndex, WeaponCount()));
        return;
    }
    ShowOnly(firstWeaponIndex);
}

void WeaponManager::ShowOnly(int index) {
    for (int i = 0; i < WeaponCount(); ++i)
        if (GameObject* gun = weapons[static_cast<size_t>(i)].Get()) gun->SetActive(i == index);
    currentWeaponIndex = index;
    currentWeapon = WeaponAt(index);
}

void WeaponManager::SelectWeapon(int index) {
    if (switching || index == currentWeaponIndex || !WeaponAt(index)) return;
    StartRoutine(SelectRoutine(index));
}

int WeaponManager::NextWeaponIndex() const {
    const int count = WeaponCount();
    auto inCycle = [this](int index) { return cycle.empty() || std::ranges::find(cycle, index) != cycle.end(); };
    for (int step = 1; step <= count; ++step) {
        const int index = (currentWeaponIndex + step) % count;
        if (inCycle(index)) return index;
    }
    return currentWeaponIndex;
}

Routine WeaponManager::SelectRoutine(int index) {
    switching = true;
    SetScoped(false);
    if (Weapon* old = currentWeapon.Get()) {
        old->MoveHolster(1, lowerSeconds);
        co_await WaitForSeconds{lowerSeconds};
    }
    ShowOnly(index);
    if (Weapon* raised = currentWeapon.Get()) {
        raised->MoveHolster(1, 0);
        raised->MoveHolster(0, raiseSeconds);
        co_await WaitForSeconds{raiseSeconds};
    }
    switching = false;
}

bool WeaponManager::Fire() {
    Weapon* weapon = currentWeapon.Get();
    return weapon && !switching && weapon->Fire();
}

void WeaponManager::Reload() {
    Weapon* weapon = currentWeapon.Get();
    if (weapon && !switching && weapon->Reload()) SetScoped(false);
}

void WeaponManager::SetScoped(bool on) {
    Weapon* weapon = currentWeapon.Get();
    if (on && (!weapon || weapon->scopeZoom <= 1 || switching || weapon->IsReloading())) return;
    if (on == scoped) return;
    scoped = on;
    if (Camera* camera = aimCamera.Get()) camera->fieldOfView = FieldOfViewFor(weapon);
    ShowScopePicture(on ? weapon : nullptr);
    if (weapon) {
        if (GameObject* model = weapon->model.Get()) model->SetActive(!(on && weapon->scopeOverlay));
    }
    if (PlayerLook* look = GetGameObject().GetComponentInParent<PlayerLook>()) look->SetScoped(on);
}

// The player's field of view replaces the camera's own as soon as it changes, scoped or not.
void WeaponManager::FollowFieldOfViewSetting() {
    const PlayerSettings* settings = GetEngine().GetSystem<PlayerSettings>();
    Camera* camera = aimCamera.Get();
    if (!settings || !camera || settings->Look().fieldOfView == unscopedFieldOfView) return;
    unscopedFieldOfView = settings->Look().fieldOfView;
    camera->fieldOfView = FieldOfViewFor(currentWeapon.Get());
}

float WeaponManager::FieldOfViewFor(const Weapon* weapon) const {
    if (!scoped || !weapon || weapon->scopeZoom <= 1) return unscopedFieldOfView;
    // Magnification divides the tangent of the half-angle, not the angle: a wide view divided by the
    // zoom would magnify its middle less than the zoom says.
    const float halfTangent = std::tan(glm::radians(unscopedFieldOfView) / 2) / weapon->scopeZoom;
    return glm::degrees(2 * std::atan(halfTangent));
}

// The overlay, the weapon's reticle and the crosshair: `weapon` scoped, or nullptr for the open view.
void WeaponManager::ShowScopePicture(const Weapon* weapon) {
    if (GameObject* overlay = scopeOverlay.Get()) overlay->SetActive(weapon && weapon->scopeOverlay);
    for (size_t i = 0; i < scopeReticles.size(); ++i)
        if (GameObject* reticle = scopeReticles[i].Get())
            reticle->SetActive(weapon && weapon->scopeReticle == static_cast<int>(i));
    if (GameObject* cross = crosshair.Get()) cross->SetActive(!weapon);
}

void WeaponManager::Update() {
    FollowFieldOfViewSetting();
    // A reload (started by the gun itself on an empty magazine) takes the eye off the scope.
    const Weapon* weapon = currentWeapon.Get();
    if (scoped && (!weapon || weapon->IsReloading())) SetScoped(false);
}

}  // namespace tusk
