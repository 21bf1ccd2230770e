// WeaponManager: the player's gun holder (tagged "gun") — its weapon order, current gun, switching and scope.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;
class Camera;
class GameObject;
class Text;
class Transform;
class Weapon;

// At start the gun at firstWeaponIndex is shown and every other gun of the order hidden. A start-up
// step that picks the first gun runs before that: set firstWeaponIndex in an Awake, or listen to
// onStartup, which runs first thing in this component's Start.
class WeaponManager : public Component {
public:
    static void Describe(ComponentTypeBuilder<WeaponManager>& type);

    // The weapon order: gun objects, each with a Weapon.
    std::vector<Ref<GameObject>> weapons;
    int firstWeaponIndex = 0;
    // The ammunition text and its shadow, written by the AmmoReadout.
    Ref<Text> ammoText;
    Ref<Text> ammoTextShadow;
    // The camera the guns aim along and a scope narrows; empty: the holder's own object. With the
    // player's settings in the engine, its unscoped field of view is theirs.
    Ref<Camera> aimCamera;
    // Shown while a gun with a scope overlay is scoped.
    Ref<GameObject> scopeOverlay;
    // The gun indexes Q, the wheel and the next-gun button go through, in weapon order; empty: every
    // gun. A start-up step may set it (the game keeps it to the guns the player owns and carries).
    std::vector<int> cycle;
    // The scopes' own reticles; a scoped gun shows the one its scopeReticle names.
    std::vector<Ref<GameObject>> scopeReticles;
    // The HUD's crosshair, hidden while scoped: the reticle takes its place.
    Ref<GameObject> crosshair;
    float lowerSeconds = 0.2f;  // a switch lowers the old gun, then raises the new one
    float raiseSeconds = 0.25f;

    Event<> onStartup;

    int CurrentWeaponIndex() const { return currentWeaponIndex; }
    Weapon* CurrentWeapon() const;
    // The Weapon of weapon order[index], or nullptr.
    Weapon* WeaponAt(int index) const;
    int WeaponCount() const { return static_cast<int>(weapons.size()); }

    // The select routine: lowers the current gun, switches and raises gun `index`. Ignored while a
    // switch runs or for the current gun.
    void SelectWeapon(int index);
    // The first gun of the cycle after the current one, wrapping round; the current gun when the
    // cycle holds no other.
    int NextWeaponIndex() const;
    void SelectNextWeapon() { SelectWeapon(NextWeaponIndex()); }
    bool IsSwitching() const { return switching; }

    // The current gun's fire operation and reload; nothing during a switch.
    bool Fire();
    void Reload();
    // Looking through the current gun's scope (guns with scopeZoom above 1). The view narrows by the
    // scope's true magnification: what fills a given width of the screen grows scopeZoom times.
    void SetScoped(bool on);
    void ToggleScope() { SetScoped(!scoped); }
    bool IsScoped() const { return scoped; }

    // Where shots start and which way they go.
    Transform& AimTransform() const;

    // Game seconds of the last shot any kit receiver took; negative before the first.
    double lastHitTime = -1;

protected:
    void Start() override;
    void Update() override;

private:
    Routine SelectRoutine(int index);
    void ShowOnly(int index);
    void FollowFieldOfViewSetting();
    void ShowScopePicture(const Weapon* weapon);
    float FieldOfViewFor(const Weapon* weapon) const;

    int currentWeaponIndex = -1;
    Ref<Weapon> currentWeapon;
    bool switching = false;
    bool scoped = false;
    float unscopedFieldOfView = 60;
};

}  // namespace tusk
