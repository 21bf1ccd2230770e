// The cut-scene players: what each does when, on game time; game speed 0; hiding; playing once; gaps in the scene.
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/animation_system.h"
#include "engine/anim/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "game/cinematics/cut_scene_animator.h"
#include "game/cinematics/cut_scene_animator_spline.h"
#include "game/cinematics/cut_scene_hunt_spline.h"
#include "kit/path/waypoint_path.h"
#include "kit/path/waypoint_path_mover.h"
#include "tests/engine/core/engine_fixture.h"
#include "tests/support/temp_dir.h"

namespace tusk {
namespace {

using ::testing::ElementsAreArray;

// Clips that are only names: the players ask for them by name, and that is all these tests look at.
cut_scene::Clips Named(std::initializer_list<const char*> names) {
    cut_scene::Clips clips;
    for (const char* name : names) clips.push_back(std::make_shared<const AnimationClip>(AnimationClip{name, 1, true, {}}));
    return clips;
}

// What one animal of the scene is doing, as a viewer would tell it.
struct Watched {
    std::string name;
    ClipPlayer* player = nullptr;
    AudioSource* sound = nullptr;
    WaypointPathMover* mover = nullptr;

    std::string State() const {
        std::string state = player ? player->PlayingName() : "";
        if (sound) state += sound->IsPlaying() ? "|sounds" : "|silent";
        if (mover) state += mover->IsMoving() ? "|walks" : mover->IsPaused() ? "|holds" : "|stands";
        return state;
    }
};

// A cut-scene object (hidden until a test shows it) holding one player and the animals it drives, each
// with its clip player, its sound (a long one, so it is still sounding when asked) and its path mover.
class CutScenePlayers : public EngineFixture {
protected:
    CutScenePlayers() {
        engine.AddSystem(std::make_unique<AnimationSystem>());
        Result<std::unique_ptr<AudioSystem>> audio = AudioSystem::Create(sounds.Path(), true);
        EXPECT_TRUE(audio) << audio.ErrorMessage();
        audio.Value()->AddClip({"call", AudioSystem::kOutputRate, std::vector<float>(AudioSystem::kOutputRate * 20, 0.1f)});
        engine.AddSystem(std::move(audio.Value()));
    }

    // Builds the cut-scene; `dress` adds the player to the scene object and wires it to the animals.
    void Build(int animals, const std::function<void(GameObject& cut)>& dress) {
        Open("Intro " + std::to_string(++built), [&](Scene& scene) {
            cut = scene.CreateObject("Cut Scene");
            cut->SetActive(false);
            auto* path = scene.CreateObject("Path")->AddComponent<WaypointPath>();
            path->points = {Vec3(0, 0, 0), Vec3(1000, 0, 0)};
            for (int i = 1; i <= animals; ++i) {
                const std::string name = "animal" + std::to_string(i);
                GameObject* animal = scene.CreateObject(name, cut);
                Watched& watched = watch.emplace_back(Watched{name});
                if (clipPlayers) {
                    watched.player = animal->AddComponent<ClipPlayer>();
                    watched.player->clips = Named({"idle", "call", "lead", "run"});
                }
                watched.sound = animal->AddComponent<AudioSource>();
                watched.sound->clip = AudioClipName("call");
                watched.mover = animal->AddComponent<WaypointPathMover>();
                watched.mover->path = path;
                watched.mover->speed = 10;
            }
            dress(*cut);
        });
    }
    Watched& Animal(int number) { return watch.at(static_cast<size_t>(number - 1)); }
    GameObject& AnimalObject(int number) { return *cut->FindChild("animal" + std::to_string(number)); }

    // Runs frames of 1/60 s, noting every change of an animal's state seen while the cut-scene is shown, at
    // the time it is first seen (game time, or real time with `realClock`), counted from when the
    // cut-scene was first shown.
    void Run(double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5); ++frame) {
            Frames(1);
            if (!cut->ActiveInHierarchy()) continue;
            for (Watched& watched : watch) {
                std::string& last = lastState[watched.name];
                const std::string now = watched.State();
                if (now == last) continue;
                char at[16];
                std::snprintf(at, sizeof at, "%.1f ", Now() - *shownAt);
                events.push_back(at + watched.name + " " + now);
                last = now;
            }
        }
    }
    // From here on only changes from the animals' present states are noted.
    void Rebaseline() {
        for (const Watched& watched : watch) lastState[watched.name] = watched.State();
    }
    void Show(bool shown) {
        cut->SetActive(shown);
        if (shown && !shownAt) shownAt = Now();
    }
    double Now() const { return realClock ? engine.time.unscaledTime : engine.time.time; }

    test::TempDir sounds;
    bool clipPlayers = true;  // the animals have clip players
    bool realClock = false;
    int built = 0;
    GameObject* cut = nullptr;
    std::vector<Watched> watch;
    std::optional<double> shownAt;
    std::map<std::string, std::string> lastState;
    std::vector<std::string> events;
};

// One animal with a CutSceneAnimator: clip 0, the call with its sound at 2 s, clip 0 again at 3.7 s.
void DressAnimator(GameObject& cut) {
    GameObject& animal = *cut.FindChild("animal1");
    auto* player = animal.AddComponent<CutSceneAnimator>();
    player->animationClips = Named({"idle", "call"});
    player->audioS = animal.GetComponent<AudioSource>();
}

void DressAnimatorSpline(GameObject& cut) {
    GameObject& animal = *cut.FindChild("animal1");
    auto* player = animal.AddComponent<CutSceneAnimatorSpline>();
    player->animationClips = Named({"idle", "call"});
    player->audioS = animal.GetComponent<AudioSource>();
    player->splineM = animal.GetComponent<WaypointPathMover>();
}

// Four animals: 1, 3 and 4 idle then run; 2 leads; animal 1's source sounds first, animal 2's at the end.
void DressHuntSpline(GameObject& cut) {
    auto* player = cut.AddComponent<CutSceneHuntSpline>();
    auto animal = [&](int number) { return cut.FindChild("animal" + std::to_string(number)); };
    player->anim1 = animal(1)->GetComponent<ClipPlayer>();
    player->anim2 = animal(2)->GetComponent<ClipPlayer>();
    player->anim3 = animal(3)->GetComponent<ClipPlayer>();
    player->anim4 = animal(4)->GetComponent<ClipPlayer>();
    player->animationClips1 = Named({"idle", "run"});
    player->animationClips2 = Named({"lead", "call"});
    player->audioS1 = animal(1)->GetComponent<AudioSource>();
    player->audioS2 = animal(2)->GetComponent<AudioSource>();
    player->splineM1 = animal(1)->GetComponent<WaypointPathMover>();
    player->splineM2 = animal(2)->GetComponent<WaypointPathMover>();
    player->splineM3 = animal(3)->GetComponent<WaypointPathMover>();
    player->splineM4 = animal(4)->GetComponent<WaypointPathMover>();
}

const std::vector<std::string> kAnimatorScript = {"0.0 animal1 idle|silent|stands", "2.0 animal1 call|sounds|stands",
                                                  "3.7 animal1 idle|sounds|stands"};
const std::vector<std::string> kAnimatorSplineScript = {"0.0 animal1 idle|silent|walks", "2.0 animal1 call|sounds|holds",
                                                        "3.7 animal1 idle|sounds|walks"};
const std::vector<std::string> kHuntSplineScript = {
    "0.0 animal1 idle|sounds|stands", "0.0 animal2 |silent|stands",   "0.0 animal3 |silent|stands",
    "0.0 animal4 |silent|stands",     "2.0 animal2 lead|silent|stands", "4.1 animal1 run|silent|walks",
    "4.1 animal2 call|sounds|walks",  "4.1 animal3 run|silent|walks",   "4.1 animal4 run|silent|walks"};

struct PlayerCase {
    const char* player;
    int animals;
    void (*dress)(GameObject&);
    const std::vector<std::string>* script;
};
const PlayerCase kPlayers[] = {{"CutSceneAnimator", 1, DressAnimator, &kAnimatorScript},
                               {"CutSceneAnimatorSpline", 1, DressAnimatorSpline, &kAnimatorSplineScript},
                               {"CutSceneHuntSpline", 4, DressHuntSpline, &kHuntSplineScript}};

class EachPlayer : public CutScenePlayers, public ::testing::WithParamInterface<PlayerCase> {};

TEST_P(EachPlayer, Script_EachStepAtItsGameTime) {
    Build(GetParam().animals, GetParam().dress);
    Run(1);
    EXPECT_TRUE(events.empty()) << "nothing plays before the cut-scene is shown";
    Show(true);
    Run(8);
    EXPECT_THAT(events, ElementsAreArray(*GetParam().script));
}

TEST_P(EachPlayer, GameSpeedZero_HoldsItOnItsStep) {
    realClock = true;
    Build(GetParam().animals, GetParam().dress);
    Show(true);
    Run(1);
    const std::vector<std::string> before = events;
    engine.time.timeScale = 0;
    Run(6);
    EXPECT_EQ(events, before) << "nothing moves on while the game stands still";
    engine.time.timeScale = 1;
    Run(8);
    // The rest of the script follows, six real seconds late.
    std::vector<std::string> late;
    for (std::string event : *GetParam().script) {
        const double at = std::stod(event);
        char shifted[16];
        std::snprintf(shifted, sizeof shifted, "%.1f", at < 1 ? at : at + 6);
        late.push_back(shifted + event.substr(event.find(' ')));
    }
    EXPECT_THAT(events, ElementsAreArray(late));
}

TEST_P(EachPlayer, ShownAgain_DoesNotReplay) {
    Build(GetParam().animals, GetParam().dress);
    Show(true);
    Run(6);
    EXPECT_THAT(events, ElementsAreArray(*GetParam().script));
    Show(false);
    Run(1);
    Rebaseline();  // hiding silenced the sounds
    events.clear();
    Show(true);
    Run(6);
    EXPECT_THAT(events, ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(CutScene, EachPlayer, ::testing::ValuesIn(kPlayers),
                         [](const auto& info) { return std::string(info.param.player); });

TEST_F(CutScenePlayers, Animator_HiddenAfterThreeSeconds_NeverReturnsToClipZero) {
    Build(1, DressAnimator);
    Show(true);
    Run(3);
    Show(false);
    Run(2);
    Show(true);
    Run(4);
    // Hiding cut the call short; the object shown again stays on the call's clip.
    EXPECT_THAT(events, ElementsAreArray({"0.0 animal1 idle|silent|stands", "2.0 animal1 call|sounds|stands",
                                          "5.0 animal1 call|silent|stands"}));
}

TEST_F(CutScenePlayers, AnimatorSpline_HoldsItsPlaceOnThePathDuringTheCall) {
    Build(1, DressAnimatorSpline);
    AnimalObject(1).GetTransform().SetPosition(Vec3(50, 0, 0));
    Show(true);
    Run(0.5);
    EXPECT_NEAR(AnimalObject(1).GetTransform().Position().x, 5, 0.2) << "set off from the start of the path";
    Run(1.6);  // 2.1 s: holding since 2.0 s
    const float held = AnimalObject(1).GetTransform().Position().x;
    EXPECT_NEAR(held, 20, 0.3);
    Run(1.5);  // 3.6 s
    EXPECT_FLOAT_EQ(AnimalObject(1).GetTransform().Position().x, held);
    Run(0.6);  // 4.2 s: half a second on from where it stood
    EXPECT_NEAR(AnimalObject(1).GetTransform().Position().x, held + 5, 0.2);
}

// A scene that leaves a model, clip, sound or path out gets the rest of its cut-scene.
TEST_F(CutScenePlayers, MissingReferences_AreSkippedAndTheRestPlays) {
    const struct {
        const char* what;
        bool clipPlayers;
        int animals;
        void (*dress)(GameObject&);
        std::function<void(GameObject& cut)> remove;
        std::vector<std::string> script;
    } cases[] = {
        {"no clip player", false, 1, DressAnimator, [](GameObject&) {},
         {"0.0 animal1 |silent|stands", "2.0 animal1 |sounds|stands"}},
        {"one clip only", true, 1, DressAnimatorSpline,
         [](GameObject& cut) { cut.FindChild("animal1")->GetComponent<CutSceneAnimatorSpline>()->animationClips.pop_back(); },
         {"0.0 animal1 idle|silent|walks", "2.0 animal1 idle|sounds|holds", "3.7 animal1 idle|sounds|walks"}},
        {"no sound, no path", true, 1, DressAnimatorSpline,
         [](GameObject& cut) {
             auto* player = cut.FindChild("animal1")->GetComponent<CutSceneAnimatorSpline>();
             player->audioS.Reset();
             player->splineM.Reset();
         },
         {"0.0 animal1 idle|silent|stands", "2.0 animal1 call|silent|stands", "3.7 animal1 idle|silent|stands"}},
        {"no third animal, no second path, no first sound", true, 4, DressHuntSpline,
         [](GameObject& cut) {
             auto* player = cut.GetComponent<CutSceneHuntSpline>();
             player->anim3.Reset();
             player->splineM2.Reset();
             player->audioS1.Reset();
         },
         {"0.0 animal1 idle|silent|stands", "0.0 animal2 |silent|stands", "0.0 animal3 |silent|stands",
          "0.0 animal4 |silent|stands", "2.0 animal2 lead|silent|stands", "4.1 animal1 run|silent|walks",
          "4.1 animal2 call|sounds|stands", "4.1 animal3 |silent|walks", "4.1 animal4 run|silent|walks"}},
    };
    for (const auto& c : cases) {
        watch.clear();
        lastState.clear();
        events.clear();
        shownAt.reset();
        clipPlayers = c.clipPlayers;
        Build(c.animals, [&](GameObject& cut) {
            c.dress(cut);
            c.remove(cut);
        });
        Show(true);
        Run(6);
        EXPECT_THAT(events, ElementsAreArray(c.script)) << c.what;
    }
}

}  // namespace
}  // namespace tusk
