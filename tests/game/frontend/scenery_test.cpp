// The menu's presentation pieces: the typewriter on free texts, the sky timetable and the drag-turned camera.
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/render/render_settings.h"
#include "engine/ui/text.h"
#include "game/frontend/main_menu_mov_cam.h"
#include "game/frontend/sky_box_promo.h"
#include "game/frontend/type_writer_effect.h"
#include "tests/game/frontend/menu_world.h"

namespace tusk::test {
namespace {

// Checks three scene components on the hand-moved clock: text typed character by character, a sky
// that changes on a timetable and a camera turned by dragging. The tests build a small scene, step
// frames of 1/60 s and look just before and just after a change is due. All three components are
// also run at time scale 0, which must hold them still. Touches are set directly before a frame,
// while mouse input goes through a system that the engine polls.
TEST_F(MenuWorld, TypeWriter_TypesOneCharacterPerStep_RestartsAndStops) {
    TypeWriterEffect* writer = nullptr;
    Text* shown = nullptr;
    Open("MainMenu", 1, [&](Scene& scene) {
        shown = &MakeText(scene, "Tagline");
        writer = Make(scene, "Typewriter").AddComponent<TypeWriterEffect>();
        writer->showText = shown;
        writer->fullText = "Hunt!";
        writer->typingSpeed = 0.1f;
    });
    Frames(3);  // the first character shows as typing starts
    EXPECT_EQ(shown->text, "H");
    Frames(6);  // 0.15 s
    EXPECT_EQ(shown->text, "Hu");
    EXPECT_EQ(writer->currentText, "Hu");
    // The argument is ignored: the typing that follows still shows "H" and then "Hu", the start of
    // fullText.
    writer->StartTypewriter("not used");
    EXPECT_EQ(shown->text, "H") << "a restart begins again from the first character";
    engine.time.timeScale = 0;
    Frames(60);
    EXPECT_EQ(shown->text, "H") << "typing waits in game time";
    engine.time.timeScale = 1;
    // Nine frames are 0.15 s, past one typing step of 0.1 s and short of the second. The 60 paused
    // frames add nothing to it.
    Frames(9);
    EXPECT_EQ(shown->text, "Hu");
    // Stopping writes fullText to the text widget and leaves currentText at what had been typed so
    // far.
    writer->StopTypewriter();
    EXPECT_EQ(shown->text, "Hunt!");
    EXPECT_EQ(writer->currentText, "Hu") << "stopping shows the text without typing it";
    Frames(60);
    EXPECT_EQ(shown->text, "Hunt!") << "the stopped typing does not come back";
    writer->PrintText("Welcome back");
    EXPECT_EQ(shown->text, "Welcome back");
}

TEST_F(MenuWorld, TypeWriter_StoppedBeforeItStarts_ShowsTheWholeText) {
    TypeWriterEffect* writer = nullptr;
    Text* shown = nullptr;
    Open("MainMenu", 1, [&](Scene& scene) {
        shown = &MakeText(scene, "Tagline");
        // The object is inactive and no frame is run, so no typing exists yet when StopTypewriter
        // is called. It must still show the whole text.
        writer = Make(scene, "Typewriter", nullptr, false).AddComponent<TypeWriterEffect>();
        writer->showText = shown;
        writer->fullText = "Tracks in the snow";
    });
    writer->StopTypewriter();
    EXPECT_EQ(shown->text, "Tracks in the snow");
}

TEST_F(MenuWorld, SkyBoxPromo_NightDayNightOnItsTimetable_HeldByAPause) {
    RenderSettings* sky = nullptr;
    Open("MainMenu", 1, [&](Scene& scene) {
        sky = Make(scene, "Environment").AddComponent<RenderSettings>();
        sky->skyLook = "dusk";
        auto& promo = *Make(scene, "Sky Promo").AddComponent<SkyBoxPromo>();
        promo.daySkybox = "day";
        promo.nightSkybox = "night";
    });
    struct Stop {
        double atSeconds;  // since the menu opened
        const char* look;
    };
    // The stops bracket the changes: to night between 20.0 and 20.2 s, to day between 24.4 and
    // 24.6 s, back to night between 54.3 and 54.5 s. The one at 120 s shows that the timetable
    // does not start again.
    const Stop stops[] = {{20.0, "dusk"}, {20.2, "night"}, {24.4, "night"}, {24.6, "day"},
                          {54.3, "day"},  {54.5, "night"}, {120, "night"}};
    int frames = 0;
    for (const Stop& stop : stops) {
        // Rounds to whole frames, since a product a hair below a whole number would be cut down by
        // one. 20.2 s is frame 1212, so after the stop at frame 1200 another 12 are run.
        const int until = static_cast<int>(std::lround(stop.atSeconds * 60));
        Frames(until - frames);
        frames = until;
        EXPECT_EQ(sky->skyLook, stop.look) << "at " << stop.atSeconds << " s";
    }
}

TEST_F(MenuWorld, SkyBoxPromo_Paused_KeepsItsSky) {
    RenderSettings* sky = nullptr;
    Open("MainMenu", 1, [&](Scene& scene) {
        sky = Make(scene, "Environment").AddComponent<RenderSettings>();
        Make(scene, "Sky Promo").AddComponent<SkyBoxPromo>();
    });
    engine.time.timeScale = 0;
    // Thirty seconds of frames, well past the first change near 20 s. The test sets no look on
    // either component, so "day" is the one in place from the start.
    Frames(60 * 30);
    EXPECT_EQ(sky->skyLook, "day");
}

// Feeds the mouse to the next frame, as the platform does at its start.
class MouseFeed final : public EngineSystem {
public:
    void PollEvents(Engine& engine) override {
        // An unset function must be skipped, as calling an empty std::function throws. Clearing it
        // afterwards makes the input last a single frame.
        if (next) next(engine.input);
        next = {};
    }
    std::function<void(Input&)> next;
};

class DragTurnTest : public MenuWorld {
protected:
    // The engine takes ownership of the feed and mouse refers to it there. The scene opens here
    // too, so the test bodies start with a camera that has had its first frame.
    DragTurnTest() : mouse(engine.AddSystem(std::make_unique<MouseFeed>())) {
        Open("MainMenu", 1, [this](Scene& scene) {
            camera = &Make(scene, "Main Camera");
            camera->AddComponent<MainMenuMovCam>()->sensitivity = 3;
        });
        Frames(1);
    }
    // Degrees the camera's front has turned to its right from straight ahead (-Z).
    double TurnedRight() {
        const Vec3 front = camera->GetTransform().Forward();
        // Straight ahead is (0, 0, -1), which gives atan2(0, 1) = 0. A front of (1, 0, 0) gives
        // 90, so a turn to the right is positive.
        return std::atan2(front.x, -front.z) * 180 / 3.14159265358979;
    }
    void Fingers(std::vector<Touch> touches) {
        engine.input.SetTouches(std::move(touches));
        Frames(1);
    }
    // Only the position, the phase and the id vary between touches. The zero pair stays zero, so a
    // turn has to come from comparing positions.
    static Touch Finger(float x, Touch::Phase phase, long long id = 1) { return {id, {x, 300}, {0, 0}, phase}; }

    MouseFeed& mouse;
    GameObject* camera = nullptr;
};

// Each frame is 1/60 s: a turn is pixels × 3 degrees / 60.
TEST_F(DragTurnTest, OneFinger_TurnsByItsHorizontalTravel_OthersDoNot) {
    using Phase = Touch::Phase;
    // The first touch just sets the position that later ones are measured from: 400 here, so the
    // move to 500 is 100 px, and 100 × 3 / 60 = 5 degrees.
    Fingers({Finger(400, Phase::Began)});
    EXPECT_NEAR(TurnedRight(), 0, 1e-4);
    Fingers({Finger(500, Phase::Moved)});
    EXPECT_NEAR(TurnedRight(), 5, 1e-3) << "100 px to the right";
    Fingers({Finger(500, Phase::Stationary)});
    EXPECT_NEAR(TurnedRight(), 5, 1e-3);
    // The frame with two fingers must not store a position either. The reference stays at 500, so
    // the next move to 440 is -60 px, or -3 degrees, and 5 becomes 2.
    Fingers({Finger(700, Phase::Moved), Finger(100, Phase::Moved, 2)});
    EXPECT_NEAR(TurnedRight(), 5, 1e-3) << "two fingers turn nothing";
    Fingers({Finger(440, Phase::Moved)});
    EXPECT_NEAR(TurnedRight(), 2, 1e-3) << "back to one finger: 60 px left of the last stored position";
    Fingers({Finger(440, Phase::Ended)});
    Fingers({});
    EXPECT_NEAR(TurnedRight(), 2, 1e-3);
    EXPECT_NEAR(camera->GetTransform().Forward().y, 0, 1e-5) << "the turn is about the vertical only";
}

TEST_F(DragTurnTest, MouseDrag_TurnsLikeAFinger_AndAPausedGameHoldsIt) {
    // The button goes down at x 300, and the move to 240 in the next frame is -60 px, which makes
    // -3 degrees.
    mouse.next = [](Input& input) {
        input.MouseMoved({300, 200}, {0, 0});
        input.MouseButton(0, true);
    };
    Frames(1);
    mouse.next = [](Input& input) { input.MouseMoved({240, 260}, {-60, 60}); };
    Frames(1);
    EXPECT_NEAR(TurnedRight(), -3, 1e-3) << "60 px to the left; the vertical travel does not count";
    engine.time.timeScale = 0;
    // 160 px would turn the camera by 8 degrees if the pause did not hold it.
    mouse.next = [](Input& input) { input.MouseMoved({400, 260}, {160, 0}); };
    Frames(1);
    EXPECT_NEAR(TurnedRight(), -3, 1e-3);
    engine.time.timeScale = 1;
    mouse.next = [](Input& input) { input.MouseButton(0, false); };
    Frames(1);
    // The release was fed a frame earlier, so these 200 px, worth 10 degrees, come with the button
    // up.
    mouse.next = [](Input& input) { input.MouseMoved({600, 260}, {200, 0}); };
    Frames(1);
    EXPECT_NEAR(TurnedRight(), -3, 1e-3) << "a released button drags nothing";
}

}  // namespace
}  // namespace tusk::test
