// Weapon: fire rules, reloading, the firing step and hit handling.
#include "kit/weapons/weapon.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip_name_codec.h"
#include "engine/audio/audio_source.h"
#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "kit/player/player_look.h"
#include "kit/props/kit_hit_dispatch.h"
#include "kit/weapons/surface_impacts.h"
#include "kit/weapons/weapon_manager.h"

namespace tusk {
namespace {

// Runs one gun from trigger to hit. Fire checks the state and the interval, spends a round and
// passes the aim to FireShot, which casts the pellets and sends each hit through HitObject and
// ShowImpact. A reload runs as a routine, and its `reloading` flag blocks firing and a second
// reload. Shots and holster moves change numbers such as `recoil` and `holsterTarget`; Update
// moves these over time and PlaceModel turns them into a pose. Awake has to store the rest pose
// first, because every pose is built from it.
constexpr float kFleshImpactPullBack = 0.2f;  // metres from the hit toward the camera
constexpr int kMaxFleshImpactsPerShot = 3;
constexpr float kHolsterDrop = 0.35f;    // metres a fully lowered gun sinks
constexpr float kRecoilRecovery = 14;    // per second: how fast the kick settles
constexpr float kRecoilTiltDegrees = 160; // muzzle rise per metre of kick
constexpr float kReloadDrop = 0.09f;      // metres the gun dips to reach the magazine or tube
constexpr float kReloadRollDegrees = 28;  // and the roll that turns its loading side to the eye
constexpr float kReloadTiltDegrees = 12;

// Sets one bit per layer, so layers 0 and 13 give 1 + 8192 = 8193. Numbers outside 0 to 31 are
// skipped, since shifting by them would be undefined; a list holding only such numbers gives 0,
// not `whenEmpty`.
uint32_t MaskOf(const std::vector<int>& layers, uint32_t whenEmpty) {
    if (layers.empty()) return whenEmpty;
    uint32_t mask = 0;
    for (int layer : layers)
        if (layer >= 0 && layer < 32) mask |= 1u << static_cast<uint32_t>(layer);
    return mask;
}

}  // namespace

void Weapon::Describe(ComponentTypeBuilder<Weapon>& type) {
    type.Field("magazineSize", &Weapon::magazineSize)
        .Field("magazineCount", &Weapon::magazineCount)
        .Field("reserveCount", &Weapon::reserveCount)
        .Field("fireRate", &Weapon::fireRate)
        .Field("automatic", &Weapon::automatic)
        .Field("reloadTime", &Weapon::reloadTime)
        .Field("damage", &Weapon::damage)
        .Field("force", &Weapon::force)
        .Field("pelletsPerShot", &Weapon::pelletsPerShot)
        .Field("spread", &Weapon::spread)
        .Field("range", &Weapon::range)
        .Field("scopeZoom", &Weapon::scopeZoom)
        .Field("scopeOverlay", &Weapon::scopeOverlay)
        .Field("scopeReticle", &Weapon::scopeReticle)
        .Field("secondCast", &Weapon::secondCast)
        .Field("secondCastLayers", &Weapon::secondCastLayers)
        .Field("hitLayers", &Weapon::hitLayers)
        .Field("recoilKick", &Weapon::recoilKick)
        .Field("recoilPitch", &Weapon::recoilPitch)
        .Field("model", &Weapon::model)
        .Field("muzzleFlash", &Weapon::muzzleFlash)
        .Field("picture", &Weapon::picture)
        .Field("muzzleFlashSeconds", &Weapon::muzzleFlashSeconds)
        .Field("shotSound", &Weapon::shotSound)
        .Field("reloadSound", &Weapon::reloadSound)
        .Field("emptySound", &Weapon::emptySound);
}

void Weapon::Awake() {
    restPosition = GetTransform().LocalPosition();
    restRotation = GetTransform().LocalRotation();
    if (GameObject* flash = muzzleFlash.Get()) flash->SetActive(false);
}

// Ends what Update and the reload routine would otherwise have finished. A reload cut off here
// moves no rounds, as the counts change only at its end. `nextFireTime` is kept, so putting the
// gun away and back does not shorten the fire interval.
void Weapon::OnDisable() {
    if (reloading) StopRoutine(reloadRoutine);
    reloading = false;
    recoil = 0;
    if (GameObject* flash = muzzleFlash.Get()) flash->SetActive(false);
}

WeaponManager* Weapon::Manager() const { return GetGameObject().GetComponentInParent<WeaponManager>(); }

void Weapon::Aim(Vec3& origin, Vec3& forward) const {
    const WeaponManager* manager = Manager();
    const Transform& aim = manager ? manager->AimTransform() : GetTransform();
    origin = aim.Position();
    forward = glm::normalize(aim.Forward());
}

bool Weapon::Fire() {
    if (!IsActiveAndEnabled() || reloading) return false;
    const double now = GetEngine().time.time;
    if (now < nextFireTime) return false;
    // A rate of 3 gives a third of a second between shots; a rate of 0 or less means no wait.
    const double interval = fireRate > 0 ? 1.0 / fireRate : 0;
    // Set before the magazine check, so the empty click is held to the same interval as a shot.
    nextFireTime = now + interval;
    if (magazineCount <= 0) {
        PlaySound(emptySound);
        Reload();
        return false;
    }
    --magazineCount;
    Vec3 origin, forward;
    Aim(origin, forward);
    FireShot(origin, forward);
    if (magazineCount == 0) Reload();
    return true;
}

bool Weapon::Reload() {
    if (!IsActiveAndEnabled() || reloading || magazineCount >= magazineSize || reserveCount <= 0) return false;
    reloadRoutine = StartRoutine(ReloadRoutine());
    return true;
}

float Weapon::ReloadProgress() const {
    // Also keeps a reload time of zero out of the division below.
    if (!reloading || reloadTime <= 0) return 0;
    return std::clamp(static_cast<float>((GetEngine().time.time - reloadStartTime) / reloadTime), 0.0f, 1.0f);
}

Routine Weapon::ReloadRoutine() {
    reloading = true;
    reloadStartTime = GetEngine().time.time;
    PlaySound(reloadSound);
    co_await WaitForSeconds{reloadTime};
    // Worked out after the wait, from the counts as they are then. With 5 of 12 loaded and 36 in
    // reserve, 7 move, leaving 12 and 29; with only 4 in reserve all 4 move, leaving 9 and 0.
    const int moved = std::min(magazineSize - magazineCount, reserveCount);
    magazineCount += moved;
    reserveCount -= moved;
    reloading = false;
}

void Weapon::FireShot(const Vec3& origin, const Vec3& forward) {
    // The flesh count is per shot, so it restarts before the first pellet is cast.
    fleshHits = 0;
    const uint32_t hitMask = MaskOf(hitLayers, DefaultRaycastLayers);
    const uint32_t secondMask = MaskOf(secondCastLayers, 0);
    // A gun with a single pellet passes true for the straight first pellet, so its `spread` has no
    // effect.
    for (const Vec3& direction : pattern.Directions(forward, pelletsPerShot, spread, pelletsPerShot == 1)) {
        CastPellet(origin, direction, hitMask, false);
        if (secondCast) CastPellet(origin, direction, secondMask, true);
    }
    ShotFeedback();
}

void Weapon::CastPellet(const Vec3& origin, const Vec3& direction, uint32_t mask, bool isSecond) {
    const PhysicsWorld* world = GetEngine().GetSystem<PhysicsWorld>();
    // A zero mask casts nothing, which is what a second cast gets when its layer list is empty.
    if (!world || mask == 0) return;
    if (const std::optional<RaycastHit> hit = world->Raycast(origin, direction, range, mask))
        HitObject(*hit, direction, isSecond);
}

void Weapon::HitObject(const RaycastHit& hit, Vec3 direction, bool isSecondCast) {
    if (hit.rigidbody && hit.rigidbody->UseGravity()) {
        // The push shrinks as the physics step grows: a force of 60 with a step of 0.02 s gives 60
        // / 2 = 30.
        const float push = force / (GetEngine().time.fixedDeltaTime * 100.0f);
        hit.rigidbody->AddForceAtPosition(direction * push, hit.point);
    }
    if (hit.object) {
        // The outcome carries two separate answers: `taken` stamps the manager's last hit time,
        // and `passOn` lets onHit run.
        const KitHitOutcome outcome = DispatchKitHit(*hit.object, {damage, hit.point, direction});
        if (outcome.taken) {
            if (WeaponManager* manager = Manager()) manager->lastHitTime = GetEngine().time.time;
        }
        if (outcome.passOn) onHit.Invoke(hit, direction, isSecondCast);
    }
    if (!isSecondCast) ShowImpact(hit, hit.object && IsFleshTag(hit.object->tag));
}

void Weapon::ShowImpact(const RaycastHit& hit, bool flesh) {
    SurfaceImpacts* impacts = GetGameObject().GetComponentInParent<SurfaceImpacts>();
    // Counted before the test for SurfaceImpacts, so FleshHitsThisShot includes hits that show no
    // effect, whether past the limit or for lack of that component.
    if (flesh && ++fleshHits > kMaxFleshImpactsPerShot) return;
    if (!impacts) return;
    const SurfaceEffect& effect = impacts->For(hit.object ? std::string_view(hit.object->tag) : std::string_view());
    if (flesh) {
        Vec3 origin, forward;
        Aim(origin, forward);
        // Pulled back along the gun's aim, not along the pellet's own scattered direction.
        impacts->SpawnImpact(effect, hit.point - forward * kFleshImpactPullBack, hit.normal);
        return;
    }
    impacts->SpawnImpact(effect, hit.point, hit.normal);
    if (!hit.isTrigger) impacts->SpawnMark(effect, hit.point, hit.normal, hit.object);
}

void Weapon::ShotFeedback() {
    if (GameObject* flash = muzzleFlash.Get()) {
        flash->SetActive(true);
        // Another shot while the flash is lit moves this deadline on, and Update hides the flash
        // once it passes.
        flashUntil = GetEngine().time.time + muzzleFlashSeconds;
    }
    // Kicks add up when shots come faster than the recoil settles. The model shows the kick at the
    // next PlaceModel call.
    recoil += recoilKick;
    if (PlayerLook* look = GetGameObject().GetComponentInParent<PlayerLook>()) look->Kick(recoilPitch);
    PlaySound(shotSound);
}

void Weapon::PlaySound(const AudioClipName& clip) {
    if (clip.IsEmpty()) return;
    if (AudioSource* source = GetGameObject().GetComponent<AudioSource>()) source->PlayOneShot(clip);
}

void Weapon::MoveHolster(float target, float seconds) {
    holsterTarget = std::clamp(target, 0.0f, 1.0f);
    // The speed covers the full travel from 0 to 1, so a gun already half lowered needs only half
    // of `seconds` to finish.
    holsterSpeed = seconds > 0 ? 1.0f / seconds : 0;
    // Without a duration the gun jumps to its target, since a speed of 0 would never move it in
    // Update.
    if (holsterSpeed == 0) holster = holsterTarget;
    PlaceModel();
}

void Weapon::Update() {
    const float seconds = GetEngine().time.deltaTime;
    const float change = holsterSpeed * seconds;
    // The limits stop a long frame from overshooting: at speed 4 and 0.1 s frames, the holster
    // goes 0, 0.4, 0.8, 1.
    holster = holster < holsterTarget ? std::min(holsterTarget, holster + change)
                                      : std::max(holsterTarget, holster - change);
    // Exponential decay settles at the same pace at any frame rate; after 0.05 s about half the
    // kick is left.
    recoil *= std::exp(-kRecoilRecovery * seconds);
    PlaceModel();
    GameObject* flash = muzzleFlash.Get();
    if (flash && flash->ActiveSelf() && GetEngine().time.time >= flashUntil) flash->SetActive(false);
    // Last, so handlers see this frame's holster, recoil and flash state.
    onUpdated.Invoke();
}

void Weapon::PlaceModel() {
    // Back along +Z: the gun looks along -Z. The kick also lifts the muzzle; a reload dips and rolls the
    // gun on one smooth swell that is back at rest as the rounds go in.
    const float swell = std::sin(glm::pi<float>() * ReloadProgress());
    // Smoothstep flattens the start, the peak and the end of the dip. A sixth of the way through,
    // the sine is 0.5 and so is the dip; halfway both are 1, the full 0.09 m drop and 28 degree
    // roll.
    const float dip = swell * swell * (3 - 2 * swell);
    // Offsets are added to the stored rest pose, not to the current one, so they do not pile up
    // from frame to frame.
    GetTransform().SetLocalPosition(restPosition + Vec3(0, -kHolsterDrop * holster - kReloadDrop * dip, recoil));
    GetTransform().SetLocalRotation(
        restRotation * QuatFromEulerDegrees({kRecoilTiltDegrees * recoil + kReloadTiltDegrees * dip, 0, kReloadRollDegrees * dip}));
}

}  // namespace tusk
