// AudioSource: voices started on the mixer, their fields kept in step, and stopped with the component.
#include "engine/audio/audio_source.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/audio/audio_clip_name_codec.h"
#include "engine/audio/audio_system.h"
#include "engine/content/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace tusk {

// Plays sounds for one object by starting mixer voices and keeping their handles. A request passes
// CanPlay, then Lookup if it gives a clip name, and ends in StartVoice with parameters from
// ParamsFor. Play owns the single mainVoice, while each one-shot is listed with its own volume
// scale. LateUpdate forgets ended one-shots and sends changed fields to the voices. Awake has to
// find the AudioSystem first; without one, playing and stopping do nothing.
void AudioSource::Describe(ComponentTypeBuilder<AudioSource>& type) {
    type.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

void AudioSource::Awake() { system = GetEngine().GetSystem<AudioSystem>(); }

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Play() {
    if (!CanPlay(clip.name)) return;
    // The old voice stops before the clip is looked up, so Play with an empty or unknown clip
    // leaves the main voice silent.
    system->GetMixer().Stop(mainVoice);
    mainVoice = {};
    if (const AudioClip* played = Lookup(clip)) mainVoice = StartVoice(*played, 1, loop);
}

void AudioSource::PlayOneShot(const AudioClipName& shot, float volumeScale) {
    if (!CanPlay(shot.name)) return;
    if (const AudioClip* played = Lookup(shot)) StartOneShot(*played, volumeScale);
}

void AudioSource::PlayOneShot(const AudioClip& shot, float volumeScale) {
    if (CanPlay(shot.name)) StartOneShot(shot, volumeScale);
}

void AudioSource::Stop() {
    if (!system) return;
    Mixer& mixer = system->GetMixer();
    mixer.Stop(mainVoice);
    mainVoice = {};
    for (const OneShot& shot : oneShots) mixer.Stop(shot.voice);
    oneShots.clear();
}

bool AudioSource::IsPlaying() const {
    if (!system) return false;
    const Mixer& mixer = system->GetMixer();
    return mixer.IsPlaying(mainVoice) ||
           std::any_of(oneShots.begin(), oneShots.end(), [&](const OneShot& s) { return mixer.IsPlaying(s.voice); });
}

void AudioSource::LateUpdate() {
    if (!system) return;
    Mixer& mixer = system->GetMixer();
    std::erase_if(oneShots, [&](const OneShot& s) { return !mixer.IsPlaying(s.voice); });
    // With a scale of 1 the gain is the plain volume, so one comparison with `sent` covers the
    // main voice and the one-shots alike.
    const VoiceParams now = ParamsFor(1, loop);
    if (now.gain == sent.gain && now.pitch == sent.pitch && now.loop == sent.loop && now.mute == sent.mute) return;
    mixer.Update(mainVoice, now);
    for (const OneShot& shot : oneShots) mixer.Update(shot.voice, ParamsFor(shot.volumeScale, false));
    sent = now;
}

// Callers use `system` unchecked once this returns true, so the null test has to stay here and
// come first.
bool AudioSource::CanPlay(const std::string& clipName) const {
    if (!system) return false;  // an engine without sound (tests of other modules)
    if (IsActiveAndEnabled()) return true;
    log::Write(
        fmt::format("AudioSource on \"{}\" is disabled and does not play \"{}\"", GetGameObject().name, clipName));
    return false;
}

const AudioClip* AudioSource::Lookup(const AudioClipName& name) const {
    if (name.IsEmpty()) return nullptr;  // no clip set: silence, as content may leave it
    const AudioClip* found = system->FindClip(name.name);
    if (!found)
        log::Write(fmt::format("AudioSource on \"{}\": there is no sound \"{}\"", GetGameObject().name, name.name));
    return found;
}

VoiceHandle AudioSource::StartVoice(const AudioClip& played, float volumeScale, bool loops) {
    const VoiceHandle voice = system->GetMixer().Start(played, ParamsFor(volumeScale, loops));
    // A serial of 0 is the mixer's answer when it has no free voice.
    if (voice.serial == 0) log::Write(fmt::format("Every sound voice is busy; \"{}\" is not played", played.name));
    return voice;
}

void AudioSource::StartOneShot(const AudioClip& shot, float volumeScale) {
    Mixer& mixer = system->GetMixer();
    // Ended shots go first, so the list holds only live voices however many are started between
    // two LateUpdates.
    std::erase_if(oneShots, [&](const OneShot& s) { return !mixer.IsPlaying(s.voice); });
    const VoiceHandle voice = StartVoice(shot, volumeScale, false);
    if (voice.serial != 0) oneShots.push_back({voice, volumeScale});
}

VoiceParams AudioSource::ParamsFor(float volumeScale, bool loops) const {
    return {std::clamp(volume, 0.0f, 1.0f) * volumeScale, pitch, loops, mute};
}

}  // namespace tusk
