// MissionWorld: frames, the hunting scene in code, and the steps of a played mission.
#include "tests/game/support/mission_world.h"

#include <memory>

#include "engine/anim/animation_system.h"
#include "engine/anim/timeline_player.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/render/render_settings.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/combat/i_damageable.h"
#include "game/mission/level.h"
#include "game/mission/game_manager.h"
#include "game/mission/gun_unlock.h"
#include "game/mission/win_fail_animation.h"
#include "kit/controls/first_person_controls.h"
#include "kit/controls/touch_overlay.h"
#include "kit/markers/target_markers.h"
#include "kit/weapons/ammo_readout.h"
#include "kit/weapons/weapon.h"
#include "kit/weapons/weapon_manager.h"

namespace tusk::test {
namespace {

// Builds a hunting mission from plain objects and plays it by running engine frames on a manual
// clock. Opening the scene runs the builders, which fill in the fields of one GameManager; the
// play steps then call that manager and the targets directly and let frames pass until the results
// show. Object names link the two halves, since lookups find panels and texts by the names given
// while building. The steps have an order: open the scene, start the clock, then kill or win.
constexpr float kIntroTimelineSeconds = 2;

}  // namespace

// The flag is the object's own. A child made active under a hidden panel stays out of sight until
// the panel is shown, and then appears without further calls.
GameObject& SceneMaker::Make(const std::string& name, GameObject* parent, bool active) {
    GameObject& object = *scene.CreateObject(name, parent);
    object.SetActive(active);
    return object;
}

Text* SceneMaker::MakeText(const std::string& name, GameObject* parent, bool active) {
    return Make(name, parent, active).AddComponent<Text>();
}

// Every object is created asleep and nothing here wakes it, so components and the weapon list are
// complete before any of them starts. The counter is mutable because building is a const
// operation; it lets a test see how many players were made.
Result<GameObject*> PlayerTemplate::Build(Scene& scene, GameObject* parent) const {
    ++built;
    GameObject* body = scene.CreateSleepingObject("Player", parent);
    body->AddComponent<FirstPersonControls>();
    GameObject* holder = scene.CreateSleepingObject("Gun Holder", body);
    holder->tag = "gun";
    auto* manager = holder->AddComponent<WeaponManager>();
    holder->AddComponent<AmmoReadout>();
    for (int i = 0; i < 3; ++i) {
        GameObject* gun = scene.CreateSleepingObject("Gun " + std::to_string(i), holder);
        gun->AddComponent<Weapon>();
        // Guns are appended in creation order, so weapon index 2 is the object named "Gun 2".
        manager->weapons.emplace_back(gun);
    }
    if (withControls) {
        scene.CreateSleepingObject("Player Touch", body)->AddComponent<TouchOverlay>();
        scene.CreateSleepingObject("Player Markers", body)->AddComponent<TargetMarkers>();
    }
    return body;
}

// The store reference is bound to the system the engine has just taken in. That works because the
// engine is declared before the store in the class, and members are initialised in declaration
// order; swapping the two would use an engine that does not exist yet.
MissionWorld::MissionWorld() : store(engine.AddSystem(ProgressStore::InMemory())) {
    engine.AddSystem(std::make_unique<AnimationSystem>());
    log::SetEchoToStderr(false);
    // Empties the log record, so a test that reads it does not find lines left by an earlier one.
    log::TakeRecent();
}

void MissionWorld::UseAudio() {
    // A folder of its own: parallel test processes may place their worlds at the same address.
    soundsFolder.emplace();
    Result<std::unique_ptr<AudioSystem>> audio = AudioSystem::Create(soundsFolder->Path(), true);
    ASSERT_TRUE(audio) << audio.ErrorMessage();
    // The clip goes in before the system is moved into the engine, because afterwards this result
    // no longer holds it. Its name matches the clip set on the win panel's audio source.
    audio.Value()->AddClip({"tick", AudioSystem::kOutputRate, std::vector<float>(16, 0.1f)});
    engine.AddSystem(std::move(audio.Value()));
}

// The condition is tested after a frame, not before, so one that already holds still costs a frame
// and returns 1. A return equal to the limit does not tell success on the last frame from giving
// up, so callers should check the condition itself. A limit of 0 runs nothing.
int MissionWorld::FramesUntil(const std::function<bool()>& done, int limit) {
    int frames = 0;
    while (frames < limit) {
        Frames(1);
        ++frames;
        if (done()) break;
    }
    return frames;
}

void MissionWorld::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        ++ticks;
        // The step is the distance to the time computed from the tick count, not a fixed 1/60, so
        // rounding errors do not build up: tick 60 aims at exactly 1.0 and tick 420 at 7.0. Moving
        // the clock elsewhere would upset this, as the next frame steps back to the tick's own
        // time.
        clock.Advance(ticks / 60.0 - clock.NowSeconds());
        engine.Frame();
    }
}

void MissionWorld::OpenHunting(const HuntingSetup& setup) {
    engine.RegisterScene("MainMenu", 1, [](Scene&) -> Result<void> { return {}; });
    // The setup is captured by copy. The engine keeps this builder after OpenHunting has returned,
    // when the caller's setup, often the default temporary, is gone.
    engine.RegisterScene("GamePlay Main", 2, [this, setup](Scene& scene) -> Result<void> {
        BuildHunting(scene, setup);
        return {};
    });
    const Result<void> opened = engine.OpenScene("GamePlay Main");
    // A failed ASSERT returns from this function alone; the calling test carries on unless it
    // checks for the failure.
    ASSERT_TRUE(opened) << opened.ErrorMessage();
}

// The manager comes first because the other builders write into it. The panels must precede the
// levels, which take their briefing texts and button from the objective panel.
void MissionWorld::BuildHunting(Scene& scene, const HuntingSetup& setup) {
    SceneMaker make(scene);
    auto& mission = *make.Make("Mission").AddComponent<GameManager>();
    BuildSurroundings(make, mission, setup);
    BuildPanels(make, mission);
    BuildWinPanel(make, mission);
    BuildGunUnlockPanel(make, mission, setup.gunPictures);
    BuildLevels(make, mission, setup);
}

void MissionWorld::BuildSurroundings(SceneMaker& make, GameManager& mission, const HuntingSetup& setup) {
    // Differs from the four mission skies below, so a changed sky can be told from an untouched
    // one.
    make.Make("Render Settings").AddComponent<RenderSettings>()->skyLook = "default sky";
    mission.skyBox1M1 = "day";
    mission.skyBox1M2 = "dusk";
    mission.skyBox1M3 = "night";
    mission.skyBox1M4 = "snow";
    for (int i = 0; i < 4; ++i)
        mission.Mode1ParentLevel.emplace_back(&make.Make("Environment " + std::to_string(i), nullptr, false));
    GameObject& hud = make.Make("HUD");
    mission.canvasMain = &hud;
    mission.timerText = make.MakeText("Timer", &hud);
    mission.EnemiesLeftTxt = make.MakeText("Enemies Left", &hud);
    mission.lvlNumTxt = make.MakeText("Level Number", &hud);
    // Without these the manager's two fields stay as they were, which suits a player template that
    // brings its own overlay and markers.
    if (setup.sceneControls) {
        mission.touchControls = &make.Make("Touch Controls");
        mission.targetMarkers = make.Make("Markers").AddComponent<TargetMarkers>();
    }
    mission.bodyShot = &make.Make("Body Shot", nullptr, false);
    mission.headShot = &make.Make("Head Shot", nullptr, false);
    mission.BG1 = make.Make("BG1").AddComponent<AudioSource>();
    mission.BG2 = make.Make("BG2").AddComponent<AudioSource>();
    GameObject& promo = make.Make("Promo", nullptr, false);
    auto* timeline = promo.AddComponent<TimelinePlayer>();
    auto asset = std::make_shared<TimelineAsset>();
    // A timeline with a length and no other content set. StartClock waits a fixed time and does
    // not read this constant, so a longer intro may need a longer wait there.
    asset->duration = kIntroTimelineSeconds;
    timeline->timeline = asset;
    mission.promo = &promo;
    mission.promoTimeline = timeline;
    mission.promoImage = &make.Make("Promo Image", nullptr, false);
    mission.winAnimation = &make.Make("Win Animation", nullptr, false);
    mission.winA = &make.Make("Win A", nullptr, false);
}

// The panels start hidden while their children are active in themselves, so showing a panel brings
// up its texts and bars together.
void MissionWorld::BuildPanels(SceneMaker& make, GameManager& mission) {
    GameObject& briefing = make.Make("Objective Panel", nullptr, false);
    mission.ObjectivePanel = &briefing;
    make.MakeText("Objective Text", &briefing);
    make.MakeText("Hint Text", &briefing);
    make.Make("Okay Button", &briefing);
    mission.PausePanel = &make.Make("Pause Panel", nullptr, false);
    GameObject& loading = make.Make("Loading Panel", nullptr, false);
    mission.LoadingPanel = &loading;
    mission.loadingBar = make.Make("Loading Bar", &loading).AddComponent<Slider>();
    GameObject& revive = make.Make("Revive Panel", nullptr, false);
    mission.failRevivePanel = &revive;
    mission.failReviveText = make.MakeText("Revive Digit", &revive);
    mission.reviveImage = make.Make("Revive Ring", &revive).AddComponent<Image>();
    mission.failReason = make.MakeText("Fail Reason", &revive);
    GameObject& lose = make.Make("Lose Panel", nullptr, false);
    mission.LosePanel = &lose;
    mission.failTimeText = make.MakeText("Lose Time", &lose);
    mission.failbodyShotText = make.MakeText("Lose Body", &lose);
    mission.failheadShotText = make.MakeText("Lose Head", &lose);
    mission.failcoinsText = make.MakeText("Lose Coins", &lose);
}

void MissionWorld::BuildWinPanel(SceneMaker& make, GameManager& mission) {
    GameObject& win = make.Make("Win Panel", nullptr, false);
    mission.WinPanel = &win;
    mission.winTimeText = make.MakeText("Win Time", &win);
    mission.winbodyShotText = make.MakeText("Win Body", &win);
    mission.winheadShotText = make.MakeText("Win Head", &win);
    mission.wincoinsText = make.MakeText("Win Coins", &win);
    mission.doubleCoinsButton = &make.Make("Double Coins", &win);
    // The count-up sits on the win panel itself, so it is hidden and shown with it. Its rows and
    // buttons start hidden one by one, and have to be activated separately after the panel
    // appears.
    auto* countUp = win.AddComponent<WinFailAnimation>();
    countUp->coinText = make.MakeText("Win Balance", &win);
    countUp->audioSource = make.Make("Tick", &win).AddComponent<AudioSource>();
    countUp->audioSource->clip = "tick";
    for (int row = 0; row < 4; ++row) {
        GameObject& bar = make.Make("Win Row " + std::to_string(row), &win, false);
        make.MakeText("Win Row Text " + std::to_string(row), &bar)->SetText("-");
        countUp->textBars.emplace_back(&bar);
    }
    for (int i = 0; i < 3; ++i)
        countUp->buttons.emplace_back(&make.Make("Win Button " + std::to_string(i), &win, false));
}

void MissionWorld::BuildGunUnlockPanel(SceneMaker& make, GameManager& mission, int gunPictures) {
    GameObject& unlock = make.Make("Gun Unlock Panel", nullptr, false);
    mission.GunUnlockPanel = &unlock;
    auto* gunUnlock = unlock.AddComponent<GunUnlock>();
    gunUnlock->adButton = &make.Make("Ad Button", &unlock, false);
    gunUnlock->noButton = &make.Make("No Button", &unlock, false);
    gunUnlock->continueButton = &make.Make("Continue Button", &unlock, false);
    gunUnlock->percentageText = make.MakeText("Percentage", &unlock);
    // Picture and lock are added in the same pass, so index k means the same gun in both lists.
    // With 0 pictures both lists stay empty.
    for (int k = 0; k < gunPictures; ++k) {
        mission.gunImages.emplace_back(&make.Make("Gun Picture " + std::to_string(k), &unlock, false));
        GameObject& lock = make.Make("Gun Lock " + std::to_string(k), &unlock, false);
        lock.AddComponent<Image>();
        mission.gunLockImages.emplace_back(&lock);
    }
}

// Each level shares the briefing's texts and button; its targets are its children.
void MissionWorld::BuildLevels(SceneMaker& make, GameManager& mission, const HuntingSetup& setup) {
    // Dereferenced without a check, so BuildPanels must have run.
    GameObject& briefing = *mission.ObjectivePanel;
    for (int i = 0; i < setup.levelCount; ++i) {
        const std::string number = std::to_string(i);
        GameObject& levelObject = make.Make("Level " + number, nullptr, false);
        auto* level = levelObject.AddComponent<Level>();
        level->LevelTime = setup.levelTime;
        level->LevelObjective = setup.objective;
        level->LevelHint = "Hint " + number;
        level->CanvasObjectiveText = briefing.FindChild("Objective Text")->GetComponent<Text>();
        level->CanvasHintText = briefing.FindChild("Hint Text")->GetComponent<Text>();
        level->okayButton = briefing.FindChild("Okay Button");
        // All levels point at the fixture's one template, so its build count covers the whole
        // mission.
        level->PlayerPrefab = &player;
        GameObject& spawn = make.Make("Spawn " + number, &levelObject);
        // Spawn points differ by level along x: level 2 starts at (2, 0, 5), so a player's
        // position shows which level placed it.
        spawn.GetTransform().SetLocalPosition({static_cast<float>(i), 0, 5});
        level->PlayerSpawn = &spawn;
        for (int j = 0; j < setup.targetsPerLevel; ++j) {
            GameObject& target = make.Make("Target " + number + "." + std::to_string(j), &levelObject);
            target.tag = "Flesh";
            target.AddComponent<IDamageable>();
            target.AddComponent<BoxCollider>();
            // Calling an empty std::function throws, hence the test. The hook runs after the
            // standard components are on, so it can adjust them.
            if (setup.dressTarget) setup.dressTarget(target, i, j);
        }
        mission.levels.emplace_back(&levelObject);
        mission.cutScenes.emplace_back(&make.Make("Cut Scene " + number, nullptr, false));
    }
}

// The first frame lets the opened scene start before the briefing is dismissed. Then 7 seconds, or
// 420 frames, cover the intro, and one more frame lets the timer's start show.
void MissionWorld::StartClock() {
    Frames(1);
    Mission().onObjectiveDisable();
    Seconds(7);
    Frames(1);
    ASSERT_TRUE(Mission().startTimer);
}

void MissionWorld::KillTargets(int bodyShots, int headShots) {
    const std::vector<IDamageable*> targets = Targets();
    // The shots must account for every target found: with two per level, (1, 1) passes and (2, 1)
    // stops here, before the loop could index past the end.
    ASSERT_EQ(static_cast<int>(targets.size()), bodyShots + headShots);
    // The amount decides the kind of hit: 200 is used for a body shot and 201 for a head shot.
    // With (1, 1) the first target takes 200 and the second 201.
    for (int i = 0; i < bodyShots + headShots; ++i) targets[static_cast<size_t>(i)]->ApplyDamage(i < bodyShots ? 200 : 201);
    Seconds(3);
    Frames(1);
}

void MissionWorld::WinMission(int bodyShots, int headShots) {
    KillTargets(bodyShots, headShots);
    // Also catches a KillTargets that stopped early, since its own failed ASSERT does not end this
    // function.
    ASSERT_TRUE(Mission().HasWon);
    Seconds(3);
    Frames(1);
    // The gun-unlock panel, if it came up, is left by its continue button.
    if (Shown("Gun Unlock Panel")) Mission().ContinueWin();
    Frames(2);
    ASSERT_TRUE(Shown("Win Panel"));
}

// EXPECT records a missing manager but does not stop, and ASSERT cannot be used in a function that
// returns a value. Call this only once the mission scene is open.
GameManager& MissionWorld::Mission() {
    GameManager* mission = GameManager::instance.Get();
    EXPECT_NE(mission, nullptr);
    return *mission;
}

// Targets of every level carry the same tag, so this relies on the search passing over hidden
// levels; otherwise the count check in KillTargets would fail.
std::vector<IDamageable*> MissionWorld::Targets() {
    std::vector<IDamageable*> targets;
    for (GameObject* target : engine.FindGameObjectsWithTag("Flesh"))
        if (auto* damageable = target->GetComponent<IDamageable>()) targets.push_back(damageable);
    return targets;
}

GameObject& MissionWorld::Named(const std::string& name) {
    // The search has to return hidden objects too, or Shown could not answer false for a closed
    // panel.
    GameObject* object = engine.Find(name, true);
    EXPECT_NE(object, nullptr) << name;
    return *object;
}

// The reference points into the live Text component, so copy the string if it must outlast the
// object or be compared with a later value. The named object must have a Text.
const std::string& MissionWorld::TextOf(const std::string& name) { return Named(name).GetComponent<Text>()->text; }

}  // namespace tusk::test
