// Tests for the mixer on plain buffers: summing, gains, clamping, clip ends, loops, pitch, pause, voice slots.
#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/mixer.h"

namespace tusk {
namespace {

// A low rate keeps the numbers readable: 100 frames are a tenth of a second.
constexpr int kRate = 1000;

// With the same value throughout, the playback position has no effect on the output and the gains
// can be read off directly.
AudioClip Constant(float value, int samples, int rate = kRate) {
    return AudioClip{"constant", rate, std::vector<float>(size_t(samples), value)};
}

// Sample i has the value i / samples, so a rendered value tells which sample was read: 0.5 is
// sample 50 of 100.
AudioClip Ramp(int samples) {
    AudioClip clip{"ramp", kRate, {}};
    for (int i = 0; i < samples; ++i) clip.samples.push_back(float(i) / float(samples));
    return clip;
}

// Each frame is a left and a right float, side by side. The buffer starts at -99, far outside the
// mixer's range of -1 to 1, so a float that was not written shows up in the checks.
std::vector<float> Render(Mixer& mixer, int frames) {
    std::vector<float> out(size_t(2 * frames), -99.0f);
    mixer.Render(out.data(), frames);
    return out;
}

TEST(Mixer, Render_SumsVoicesWithTheirGainsMuteAndMasterVolume) {
    Mixer mixer(kRate);
    const AudioClip quiet = Constant(0.2f, 100), loud = Constant(0.4f, 100), unheard = Constant(0.9f, 100);
    mixer.Start(quiet, {.gain = 1});
    mixer.Start(loud, {.gain = 0.5f});
    const VoiceHandle muted = mixer.Start(unheard, {.gain = 1, .mute = true});
    mixer.SetMasterVolume(0.5f);
    // (0.2 + 0.2) × 0.5 = 0.2 on both sides; the muted 0.9 adds nothing.
    for (float s : Render(mixer, 10)) EXPECT_FLOAT_EQ(s, (0.2f + 0.4f * 0.5f) * 0.5f);
    EXPECT_TRUE(mixer.IsPlaying(muted));  // silent, but on the clock

    mixer.SetMasterVolume(0);
    for (float s : Render(mixer, 10)) EXPECT_EQ(s, 0.0f);
}

// The player's level multiplies the sound switch's 0 or 1, and survives the switch going off and on.
TEST(Mixer, Render_AppliesTheOutputVolumeOverTheMasterVolume) {
    Mixer mixer(kRate);
    const AudioClip tone = Constant(0.4f, 100);
    mixer.Start(tone, {});
    mixer.SetOutputVolume(0.25f);
    for (const float master : {1.0f, 0.0f, 1.0f}) {
        mixer.SetMasterVolume(master);
        for (float s : Render(mixer, 5)) EXPECT_FLOAT_EQ(s, 0.4f * 0.25f * master) << master;
    }
    EXPECT_FLOAT_EQ(mixer.OutputVolume(), 0.25f);
}

TEST(Mixer, Render_ClampsTheSum) {
    Mixer mixer(kRate);
    const AudioClip up = Constant(0.8f, 10), down = Constant(-0.8f, 10);
    mixer.Start(up, {});
    mixer.Start(up, {});
    EXPECT_EQ(Render(mixer, 5), std::vector<float>(10, 1.0f));
    // The first two voices still have five samples left, so all six are summed before clamping:
    // -1.6 becomes -1. Clamping after each voice could give another result.
    for (int i = 0; i < 4; ++i) mixer.Start(down, {});  // 1.6 - 3.2
    EXPECT_EQ(Render(mixer, 5), std::vector<float>(10, -1.0f));
}

TEST(Mixer, Voice_EndsWithItsClipUnlessItLoops) {
    Mixer mixer(kRate);
    const AudioClip ramp = Ramp(100);
    const VoiceHandle once = mixer.Start(ramp, {});
    const VoiceHandle looped = mixer.Start(ramp, {.loop = true});
    EXPECT_TRUE(mixer.IsPlaying(once));  // from Start on, before any render
    // Leaves one of the 100 samples, so the next single frame decides whether the voice ends on
    // time.
    Render(mixer, 99);
    EXPECT_TRUE(mixer.IsPlaying(once));
    Render(mixer, 1);
    EXPECT_FALSE(mixer.IsPlaying(once));

    // The loop starts over: frame 50 of its second pass is sample 50 again.
    const std::vector<float> out = Render(mixer, 100);
    EXPECT_FLOAT_EQ(out[2 * 50], ramp.samples[50]);
    EXPECT_FLOAT_EQ(out[2 * 50 + 1], ramp.samples[50]);
    EXPECT_TRUE(mixer.IsPlaying(looped));

    // The looping voice has just finished its second pass. Turning the loop off does not cut it
    // short: it plays one more pass of 100 frames and then ends.
    mixer.Update(looped, {.loop = false});
    Render(mixer, 100);
    EXPECT_FALSE(mixer.IsPlaying(looped));
    EXPECT_EQ(mixer.BusyVoices(), 0);
}

TEST(Mixer, PitchAndClipRate_SetThePlaybackSpeed) {
    struct Case {
        float pitch;
        int clipRate;
        int framesToEnd;
    };
    // Frames to the end are samples / pitch × mixer rate / clip rate. Pitch 2 gives 100 / 2 = 50,
    // and a clip at half the mixer's rate gives 100 × 2 = 200.
    for (const Case& c : {Case{1, kRate, 100}, Case{2, kRate, 50}, Case{0.5f, kRate, 200}, Case{1, kRate / 2, 200}}) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << ", clip rate " << c.clipRate);
        Mixer mixer(kRate);
        const AudioClip clip = Constant(0.5f, 100, c.clipRate);
        const VoiceHandle voice = mixer.Start(clip, {.pitch = c.pitch});
        Render(mixer, c.framesToEnd - 1);
        EXPECT_TRUE(mixer.IsPlaying(voice));
        Render(mixer, 1);
        EXPECT_FALSE(mixer.IsPlaying(voice));
    }
}

TEST(Mixer, Render_InterpolatesBetweenSamples) {
    Mixer mixer(kRate);
    const AudioClip steps{"steps", kRate, {0.0f, 1.0f, 0.0f, 1.0f}};
    mixer.Start(steps, {.pitch = 0.5f});
    // At half speed the four frames read positions 0, 0.5, 1 and 1.5. The halves fall between a 0
    // and a 1 and must give 0.5. Even indexes are the left side.
    const std::vector<float> out = Render(mixer, 4);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[2], 0.5f);
    EXPECT_FLOAT_EQ(out[4], 1.0f);
    EXPECT_FLOAT_EQ(out[6], 0.5f);
}

TEST(Mixer, StopAndUpdate_TakeEffectAtTheNextRender) {
    Mixer mixer(kRate);
    const AudioClip clip = Constant(0.5f, 1000);
    const VoiceHandle voice = mixer.Start(clip, {});
    Render(mixer, 10);
    mixer.Update(voice, {.gain = 0.5f});
    EXPECT_FLOAT_EQ(Render(mixer, 1)[0], 0.25f);
    mixer.Stop(voice);
    EXPECT_EQ(Render(mixer, 3), std::vector<float>(6, 0.0f));
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST(Mixer, Pause_HoldsVoicesInSilence) {
    Mixer mixer(kRate);
    const AudioClip clip = Constant(0.5f, 100);
    const VoiceHandle voice = mixer.Start(clip, {});
    Render(mixer, 40);
    mixer.SetPaused(true);
    // Five times the clip's length, so a voice that moved on during the pause would be over by
    // now.
    EXPECT_EQ(Render(mixer, 500), std::vector<float>(1000, 0.0f));
    EXPECT_TRUE(mixer.IsPlaying(voice));
    mixer.SetPaused(false);
    // 40 + 59 = 99 frames played, which leaves one sample for the last render.
    Render(mixer, 59);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    Render(mixer, 1);
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST(Mixer, Start_RefusesWhenEveryVoiceIsBusy_AndOldHandlesStayStopped) {
    Mixer mixer(kRate);
    const AudioClip clip = Constant(0.1f, 10);
    std::vector<VoiceHandle> voices;
    for (int i = 0; i < Mixer::kMaxVoices; ++i) voices.push_back(mixer.Start(clip, {}));
    // With every slot taken, Start drops the new sound instead of cutting off an old one. Serial 0
    // marks a handle that names no voice.
    EXPECT_EQ(mixer.Start(clip, {}).serial, 0u);
    EXPECT_EQ(mixer.BusyVoices(), Mixer::kMaxVoices);

    Render(mixer, 10);
    EXPECT_EQ(mixer.BusyVoices(), 0);
    const VoiceHandle reused = mixer.Start(clip, {});
    // The slot number alone cannot tell the old voice from the new one; the serial in the handle
    // does.
    EXPECT_EQ(reused.slot, voices[0].slot);
    EXPECT_TRUE(mixer.IsPlaying(reused));
    EXPECT_FALSE(mixer.IsPlaying(voices[0]));
    mixer.Stop(voices[0]);  // names the slot's earlier voice: leaves the new one alone
    Render(mixer, 5);
    EXPECT_TRUE(mixer.IsPlaying(reused));
}

TEST(Mixer, AudioThread_RendersWhileTheMainThreadStartsAndStops) {
    Mixer mixer(kRate);
    const AudioClip clip = Constant(0.25f, 50);
    std::atomic<bool> done{false};
    // Renders 32 frames at a time with no pause between them, so that it meets the other thread's
    // calls at many different moments.
    std::thread audio([&] {
        std::vector<float> out(64);
        while (!done.load()) mixer.Render(out.data(), 32);
        // Two rounds of 32 frames cover the 50 samples of a clip started just before the flag was
        // set.
        mixer.Render(out.data(), 32);  // the last commands and the rest of every clip
        mixer.Render(out.data(), 32);
    });
    for (int i = 0; i < 20000; ++i) {
        // Every third voice loops and would play on forever, so each of these must be stopped: i =
        // 6 by the first line below, i = 3 by the second. Others, such as i = 5, play out by
        // themselves. When all slots are busy the handle names no voice, and Stop must accept that
        // too.
        const VoiceHandle voice = mixer.Start(clip, {.loop = i % 3 == 0});
        if (i % 2 == 0) mixer.Stop(voice);
        if (i % 3 == 0 && i % 2 != 0) mixer.Stop(voice);
    }
    // Set only after the last Start and Stop, so the thread's final renders come after every
    // command. The count is read once the thread has been joined.
    done.store(true);
    audio.join();
    EXPECT_EQ(mixer.BusyVoices(), 0);
}

}  // namespace
}  // namespace tusk
