// SdlAudioDevice: SDL audio subsystem and device set-up; the callback hands SDL's buffer to the mixer.
#include "engine/audio/detail/sdl_audio_device.h"

#include <SDL.h>
#include <dlfcn.h>

namespace tusk {
namespace {

// About 10 ms at 48 kHz: short enough for a gunshot to feel instant, long enough not to starve.
constexpr Uint16 kBufferFrames = 512;

void MixInto(void* mixer, Uint8* stream, int bytes) {
    static_cast<Mixer*>(mixer)->Render(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)));
}

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// ALSA prints its own lines to the terminal for every device it probes and cannot open, a screenful on
// a machine without a sound card; the audio system's one log line says so instead. The handler is set
// only when SDL has brought libasound into the process already, so the game does not link it itself.
void KeepAlsaQuiet() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (void* found = dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler"))
        reinterpret_cast<SetHandler>(found)(&IgnoreAlsaError);
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(Mixer& mixer, std::string& whyNot) {
    KeepAlsaQuiet();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        whyNot = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = mixer.OutputRate();
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = kBufferFrames;
    wanted.callback = MixInto;
    wanted.userdata = &mixer;
    // No allowed changes: SDL converts to whatever the hardware wants, so the mixer's format holds.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (id == 0) {
        whyNot = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(id, 0);
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(id));
}

SdlAudioDevice::~SdlAudioDevice() {
    SDL_CloseAudioDevice(deviceId);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace tusk
