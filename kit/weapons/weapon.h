// Weapon: one gun of the player — its ammunition, fire rules, the firing step and what a hit does.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip_name.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/raycast_hit.h"
#include "kit/weapons/shot_pattern.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;
class WeaponManager;

// Sits on a gun object under the weapon manager's gun holder. The gun fires from the manager's aim
// (the camera) or, without a manager, from its own position along its own forward axis.
//
// A shot casts one ray per pellet; a gun with `secondCast` casts each pellet's ray again against
// `secondCastLayers` (shapes the first cast does not see, such as hit boxes behind glass). Every hit
// goes through HitObject, in this order:
//   1. a body that uses gravity is pushed at the hit point along the shot by force / (physics step × 100);
//   2. the kit's receivers take the weapon's damage by the hit object's layer: 13 characters, 1 breakable
//      props, 0 a falling fruit (the dispatch goes on) and then the first breakable, explosive or mine;
//   3. onHit — the game's step — runs for a layer-0 hit that no breakable, explosive or mine took;
//   4. first cast only: a flesh impact for "Flesh" and "HeadShot" (at most three per shot, 0.2 m back
//      toward the camera, no bullet mark), else the surface impact and, off triggers, a bullet mark.
class Weapon : public Component {
public:
    static void Describe(ComponentTypeBuilder<Weapon>& type);

    // Ammunition: a shot takes one round from the magazine whatever its pellets; a reload moves
    // rounds from the reserve until the magazine is full.
    int magazineSize = 12;
    int magazineCount = 12;
    int reserveCount = 36;
    float fireRate = 3;      // shots per second
    bool automatic = false;  // fires while the trigger is held, not once per press
    float reloadTime = 1.5f; // game seconds
    float damage = 35;
    float force = 60;
    int pelletsPerShot = 1;
    float spread = 0;    // degrees from the aim a pellet may stray
    float range = 400;   // metres
    float scopeZoom = 1; // magnification while scoped; 1: the gun has no scope
    bool scopeOverlay = false;  // while scoped the scope picture shows and the gun model hides
    int scopeReticle = -1;      // which of the manager's scope reticles this scope shows; -1: none
    bool secondCast = false;
    std::vector<int> secondCastLayers;
    std::vector<int> hitLayers;  // empty: the layers ray casts see by default

    // Feel and sound
    float recoilKick = 0.05f;   // metres the model jumps back
    float recoilPitch = 0.8f;   // degrees the view kicks up
    Ref<GameObject> model;        // the visible gun, hidden behind a scope overlay
    Ref<GameObject> muzzleFlash;  // shown briefly at each shot
    std::string picture;          // the name of this gun's model picture, shown by the HUD
    float muzzleFlashSeconds = 0.05f;
    AudioClipName shotSound;
    AudioClipName reloadSound;
    AudioClipName emptySound;

    // The game's step for each hit the kit's receivers left to it: (hit, shot direction, second cast).
    Event<const RaycastHit&, Vec3, bool> onHit;
    // Runs at the end of every per-frame step (the game's auto-fire checks go here).
    Event<> onUpdated;

    // The fire operation: shoots when the gun is ready (not reloading, its fire interval passed) and
    // holds a round. An empty magazine clicks and starts a reload; so does firing the last round.
    bool Fire();
    // Starts a reload unless one runs, the magazine is full or the reserve is empty.
    bool Reload();
    bool IsReloading() const { return reloading; }
    // How far through the running reload, 0..1; 0 when none runs.
    float ReloadProgress() const;

    // The firing step, without the fire rules: rays from `origin` around `forward` (unit).
    void FireShot(const Vec3& origin, const Vec3& forward);
    // One ray hit of the current shot, as described above.
    void HitObject(const RaycastHit& hit, Vec3 direction, bool isSecondCast);
    int FleshHitsThisShot() const { return fleshHits; }
    // Where this gun's shots start and which way they go now.
    void Aim(Vec3& origin, Vec3& forward) const;

    // The manager lowers the gun (towards 1) and raises it (towards 0) over `seconds`.
    void MoveHolster(float target, float seconds);
    float Holster() const { return holster; }
    WeaponManager* Manager() const;

protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    Routine ReloadRoutine();
    void CastPellet(const Vec3& origin, const Vec3& direction, uint32_t mask, bool isSecond);
    void ShowImpact(const RaycastHit& hit, bool flesh);
    void ShotFeedback();
    void PlaySound(const AudioClipName& clip);
    void PlaceModel();

    ShotPattern pattern;
    bool reloading = false;
    RoutineHandle reloadRoutine;
    double nextFireTime = 0;  // game seconds
    double flashUntil = 0;
    double reloadStartTime = 0;  // game seconds
    int fleshHits = 0;
    Vec3 restPosition{0};
    Quat restRotation{1, 0, 0, 0};
    float recoil = 0;
    float holster = 0;
    float holsterTarget = 0;
    float holsterSpeed = 0;  // holster change per second
};

}  // namespace tusk
