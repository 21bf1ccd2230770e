// Tests for the choice of output: headless and missing devices run silent; a real device plays on its own thread.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "tests/support/temp_dir.h"

namespace tusk {
namespace {

constexpr const char* kSounds = TUSK_SOURCE_DIR "/content/sounds";

// Picks SDL's audio driver for one test, and puts the environment back afterwards.
class AudioDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* before = std::getenv("SDL_AUDIODRIVER")) saved = before;
        log::TakeRecent();
    }
    void TearDown() override {
        if (saved.empty())
            unsetenv("SDL_AUDIODRIVER");
        else
            setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    }
    static void UseDriver(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }

    static int CountLines(const std::string& text) { return int(std::count(text.begin(), text.end(), '\n')); }

    std::string saved;
};

TEST_F(AudioDriverTest, Headless_IsSilentWithoutAWord) {
    UseDriver("dummy");  // would open if asked: headless must not ask
    Result<std::unique_ptr<AudioSystem>> audio = AudioSystem::Create(kSounds, true);
    ASSERT_TRUE(audio) << audio.ErrorMessage();
    EXPECT_TRUE(audio.Value()->IsSilent());
    EXPECT_GT(audio.Value()->ClipCount(), 0);
    EXPECT_EQ(log::TakeRecent(), "");
}

// Without a sound card ALSA would print a screenful of its own lines; only the game's log line may speak.
TEST_F(AudioDriverTest, AlsaDriver_PrintsNothingOfItsOwnToTheTerminal) {
    UseDriver("alsa");
    log::SetEchoToStderr(false);
    ::testing::internal::CaptureStderr();
    Result<std::unique_ptr<AudioSystem>> audio = AudioSystem::Create(kSounds, false);
    const std::string printed = ::testing::internal::GetCapturedStderr();
    log::SetEchoToStderr(true);
    ASSERT_TRUE(audio) << audio.ErrorMessage();
    EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
}

TEST_F(AudioDriverTest, NoSoundDevice_RunsSilentWithOneLogLine) {
    UseDriver("no_such_driver");
    Result<std::unique_ptr<AudioSystem>> audio = AudioSystem::Create(kSounds, false);
    ASSERT_TRUE(audio) << audio.ErrorMessage();
    EXPECT_TRUE(audio.Value()->IsSilent());
    const std::string logged = log::TakeRecent();
    EXPECT_EQ(CountLines(logged), 1) << logged;
    EXPECT_NE(logged.find("No sound device ("), std::string::npos) << logged;
    EXPECT_NE(logged.find("the game runs silent"), std::string::npos) << logged;
}

TEST_F(AudioDriverTest, SoundDevice_PlaysVoicesOnItsOwnThread) {
    UseDriver("dummy");  // SDL's stand-in sound card: it takes buffers at the pace of a real one
    Result<std::unique_ptr<AudioSystem>> audio = AudioSystem::Create(kSounds, false);
    ASSERT_TRUE(audio) << audio.ErrorMessage();
    ASSERT_FALSE(audio.Value()->IsSilent()) << log::TakeRecent();
    Mixer& mixer = audio.Value()->GetMixer();
    const VoiceHandle voice = mixer.Start(*audio.Value()->FindClip("tick"), {});
    // No frame runs here: only the audio thread can play the tick out. The wait is a safety net, not a measure.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (mixer.IsPlaying(voice) && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST(AudioSystem, Create_FailsOnABadRecipeNamingItsFileAndField) {
    const test::TempDir folder("tusk-audio");
    std::ofstream(folder.Path() / "squeak.json") << R"({"layers": [{"wave": "sine", "duration": 0.1, "frequency": 0}]})";
    Result<std::unique_ptr<AudioSystem>> audio = AudioSystem::Create(folder.Path(), true);
    ASSERT_FALSE(audio);
    EXPECT_NE(audio.ErrorMessage().find("squeak.json at /layers/0/frequency: expected a number from 1 to 20000 Hz, got 0"),
              std::string::npos)
        << audio.ErrorMessage();
}

}  // namespace
}  // namespace tusk
