// Tests for audio sources in a headless engine: playing out on the real clock, loops, one-shots, fields, stopping.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace tusk {
namespace {

// Drives AudioSource components through a headless engine whose clock moves only when a test moves
// it, so playback times can be checked exactly. MakeSource puts a source on a new object, and Step
// advances the clock and runs one frame, which carries changed fields to the voices and moves
// silent playback on. Heard then renders a frame straight from the mixer to read the resulting
// level. Most checks lean on the clip "one_second" added in SetUp: it ends after one second at
// normal pitch, and its constant 0.5 shows gains directly.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Result<std::unique_ptr<AudioSystem>> created = AudioSystem::Create(TUSK_SOURCE_DIR "/content/sounds", true);
        ASSERT_TRUE(created) << created.ErrorMessage();
        // The engine takes over ownership here; the raw pointer only borrows the system and is
        // valid as long as the engine lives.
        audio = &engine.AddSystem(std::move(created.Value()));
        // Exactly a second long, and loud enough to read back.
        audio->AddClip({"one_second", AudioSystem::kOutputRate, std::vector<float>(AudioSystem::kOutputRate, 0.5f)});
        // Empties the log, so a test that reads it later sees only the lines it caused itself.
        log::TakeRecent();
    }

    // Creates the source without starting it. The clip is set after the component is added, so a
    // test of playing on awake has to build its object in another order.
    AudioSource* MakeSource(const char* clip = "one_second") {
        AudioSource* source = engine.CreateObject("Speaker")->AddComponent<AudioSource>();
        source->clip = clip;
        return source;
    }
    // The clock moves first, so the frame sees the elapsed time. Step(0) runs a frame in which no
    // time passes: field changes reach the voices while the playback stays where it is.
    void Step(double seconds) {
        clock.Advance(seconds);
        engine.Frame();
    }
    // What the voices give right now, read straight off the mixer (the silent device keeps nothing).
    float Heard() {
        // A stereo frame takes two floats, and both sides carry the same value. Rendering also
        // moves playing voices on by one sample, which does not matter for a constant clip.
        float frame[2];
        audio->GetMixer().Render(frame, 1);
        return frame[0];
    }

    // Must be declared before the engine, which is built on it; members are destroyed in reverse,
    // so the clock also outlives the engine.
    ManualClock clock;
    Engine engine{clock};
    AudioSystem* audio = nullptr;
};

// The end must not depend on the frame length: ten steps of 0.1 s, four of 0.25 s and two of 0.5 s
// all end the clip on the last step and not before.
TEST_F(AudioSourceTest, Play_StopsPlayingWhenTheClipEnds) {
    for (double step : {0.1, 0.25, 0.5}) {
        SCOPED_TRACE(step);
        AudioSource* source = MakeSource();
        source->Play();
        EXPECT_TRUE(source->IsPlaying());
        // Adding 0.5 rounds to the nearest whole number, so a quotient just under 10 would still
        // give 10 steps.
        const int steps = int(1.0 / step + 0.5);
        for (int i = 1; i < steps; ++i) Step(step);
        EXPECT_TRUE(source->IsPlaying());
        Step(step);
        EXPECT_FALSE(source->IsPlaying());
    }
}

TEST_F(AudioSourceTest, Pitch_ShortensThePlayback) {
    AudioSource* source = MakeSource();
    source->pitch = 2;
    source->Play();
    // At double speed 0.49 s uses up 0.98 s of the clip; the next 0.01 s reaches its end.
    Step(0.49);
    EXPECT_TRUE(source->IsPlaying());
    Step(0.01);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, Loop_KeepsPlayingUntilTurnedOff) {
    AudioSource* source = MakeSource();
    source->loop = true;
    source->Play();
    // Five whole passes and half of the sixth, so exactly 0.5 s is left to play once looping is
    // turned off.
    Step(5.5);
    EXPECT_TRUE(source->IsPlaying());
    source->loop = false;
    Step(0);  // the change reaches the voice at the end of this frame
    Step(0.49);
    EXPECT_TRUE(source->IsPlaying());
    Step(0.01);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayOneShot_OverlapsWhilePlayRestarts) {
    AudioSource* shots = MakeSource();
    shots->PlayOneShot("one_second");
    Step(0.5);
    shots->PlayOneShot("one_second");
    Step(0);
    EXPECT_EQ(audio->GetMixer().BusyVoices(), 2);
    // The first shot reaches its full second here, while the second is only halfway.
    Step(0.5);
    EXPECT_TRUE(shots->IsPlaying());  // the second copy
    EXPECT_EQ(audio->GetMixer().BusyVoices(), 1);
    Step(0.5);
    EXPECT_FALSE(shots->IsPlaying());

    AudioSource* played = MakeSource();
    played->Play();
    Step(0.5);
    // Play replaces the source's own voice instead of adding one. The clip starts again from zero,
    // so it lasts another full second and not just the remaining half.
    played->Play();
    Step(0);
    EXPECT_EQ(audio->GetMixer().BusyVoices(), 1);
    Step(0.99);
    EXPECT_TRUE(played->IsPlaying());
    Step(0.01);
    EXPECT_FALSE(played->IsPlaying());
}

TEST_F(AudioSourceTest, Fields_ReachTheVoicesEachFrame) {
    AudioSource* source = MakeSource();
    source->Play();
    Step(0);
    EXPECT_FLOAT_EQ(Heard(), 0.5f);
    source->volume = 0.5f;
    Step(0);
    EXPECT_FLOAT_EQ(Heard(), 0.25f);
    source->mute = true;
    Step(0);
    EXPECT_FLOAT_EQ(Heard(), 0.0f);
    source->mute = false;
    audio->SetMasterVolume(0.5f);
    Step(0);
    // Clip 0.5 × volume 0.5 × master volume 0.5.
    EXPECT_FLOAT_EQ(Heard(), 0.125f);
    source->PlayOneShot("one_second", 0.5f);  // volumeScale × volume
    Step(0);
    // The one-shot adds 0.5 × 0.5 × 0.5 × 0.5 = 0.0625 on top of the 0.125 of the voice that is
    // still playing.
    EXPECT_FLOAT_EQ(Heard(), 0.125f + 0.0625f);
}

TEST_F(AudioSourceTest, MasterVolume_StaysWithinZeroAndOne) {
    for (auto [set, read] : {std::pair{0.0f, 0.0f}, {1.0f, 1.0f}, {0.3f, 0.3f}, {2.0f, 1.0f}, {-1.0f, 0.0f}}) {
        audio->SetMasterVolume(set);
        EXPECT_FLOAT_EQ(audio->MasterVolume(), read) << set;
    }
}

TEST_F(AudioSourceTest, StopDisableDeactivateAndDestroy_EndThePlayback) {
    struct Case {
        const char* name;
        void (*end)(Engine&, AudioSource&);
    };
    const Case cases[] = {
        {"Stop", [](Engine&, AudioSource& s) { s.Stop(); }},
        {"SetEnabled(false)", [](Engine&, AudioSource& s) { s.SetEnabled(false); }},
        {"SetActive(false)", [](Engine&, AudioSource& s) { s.GetGameObject().SetActive(false); }},
        {"Destroy", [](Engine& e, AudioSource& s) { e.Destroy(&s.GetGameObject()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioSource* source = MakeSource();
        // A looping voice does not end by itself and the one-shot has 0.8 s left after the step,
        // so only the action under test can silence them.
        source->loop = true;
        source->Play();
        source->PlayOneShot("one_second");
        Step(0.2);
        c.end(engine, *source);
        // After Destroy the source must not be touched, so that case is judged by the mixer's
        // voice count alone.
        if (std::string(c.name) != "Destroy") {
            EXPECT_FALSE(source->IsPlaying());
        }
        // No time passes in these frames: the voices are gone because they were stopped, not
        // because they played out.
        Step(0);
        Step(0);
        EXPECT_EQ(audio->GetMixer().BusyVoices(), 0);
    }
}

TEST_F(AudioSourceTest, PlayOnAwake_PlaysEachTimeTheSourceIsEnabled) {
    GameObject* speaker = engine.CreateObject("Speaker");
    // Inactive first, so that the clip and playOnAwake are set before the source is enabled for
    // the first time.
    speaker->SetActive(false);
    AudioSource* source = speaker->AddComponent<AudioSource>();
    source->clip = "one_second";
    source->playOnAwake = true;
    EXPECT_FALSE(source->IsPlaying());
    speaker->SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
    source->SetEnabled(false);
    source->SetEnabled(true);
    Step(0.6);
    EXPECT_TRUE(source->IsPlaying());  // started over when enabled again
}

TEST_F(AudioSourceTest, Pause_HoldsEverySource) {
    AudioSource* source = MakeSource();
    source->Play();
    Step(0.5);
    audio->Pause(true);
    // Far longer than the half second left, yet the pause must use up none of it.
    Step(10);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(Heard(), 0.0f);
    audio->Pause(false);
    Step(0.49);
    EXPECT_TRUE(source->IsPlaying());
    Step(0.01);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ShippedClips_PlayByName) {
    AudioSource* source = MakeSource("gunshot");
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    Step(audio->FindClip("gunshot")->LengthSeconds());
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, UnknownClipOrDisabledSource_StaysSilentAndSaysWhy) {
    AudioSource* source = MakeSource("no_such_sound");
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_NE(log::TakeRecent().find("AudioSource on \"Speaker\": there is no sound \"no_such_sound\""),
              std::string::npos);

    source->clip = "one_second";
    source->SetEnabled(false);
    source->PlayOneShot("one_second");
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_NE(log::TakeRecent().find("is disabled and does not play \"one_second\""), std::string::npos);

    // Enabled again first, so the silence below comes from the unset clip and not from a disabled
    // source.
    source->SetEnabled(true);
    source->clip = {};
    source->Play();  // content may leave the clip unset: silence, without a word
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(log::TakeRecent(), "");
}

// No AudioSystem is added here, so each call, and the frame itself, has to cope with its absence.
TEST(AudioSourceWithoutAudio, DoesNothingInAnEngineWithoutSound) {
    ManualClock clock;
    Engine engine(clock);
    AudioSource* source = engine.CreateObject("Speaker")->AddComponent<AudioSource>();
    source->clip = "gunshot";
    source->Play();
    source->PlayOneShot("gunshot");
    EXPECT_FALSE(source->IsPlaying());
    source->Stop();
    clock.Advance(0.1);
    engine.Frame();
}

}  // namespace
}  // namespace tusk
