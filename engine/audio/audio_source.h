// AudioSource: plays library clips — one main voice (Play, may loop) and any number of overlapping one-shots.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clip_name.h"
#include "engine/audio/mixer.h"
#include "engine/core/component.h"

namespace tusk {

class AudioSystem;
template <class C>
class ComponentTypeBuilder;

class AudioSource final : public Component {
public:
    static void Describe(ComponentTypeBuilder<AudioSource>& type);

    AudioClipName clip;  // what Play plays
    float volume = 1;  // 0..1
    float pitch = 1;   // playback speed
    bool loop = false;
    bool playOnAwake = false;  // Play each time the source becomes enabled
    bool mute = false;         // silent, but playing on the clock

    // Starts `clip` from its beginning (again, if it was playing).
    void Play();
    // Plays a copy over whatever is playing, at volumeScale × volume; it never loops.
    void PlayOneShot(const AudioClipName& shot, float volumeScale = 1);
    // `shot` must outlive its playback; library clips do.
    void PlayOneShot(const AudioClip& shot, float volumeScale = 1);
    // Stops the main voice and every one-shot.
    void Stop();
    // The main voice or a one-shot is still playing.
    bool IsPlaying() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Sends changed fields (volume, pitch, loop, mute) to the voices once a frame.
    void LateUpdate() override;

private:
    struct OneShot {
        VoiceHandle voice;
        float volumeScale;
    };

    // False (and a log line, when it is the source's own state) when nothing can play now.
    bool CanPlay(const std::string& clipName) const;
    const AudioClip* Lookup(const AudioClipName& name) const;
    VoiceHandle StartVoice(const AudioClip& played, float volumeScale, bool loops);
    void StartOneShot(const AudioClip& shot, float volumeScale);
    VoiceParams ParamsFor(float volumeScale, bool loops) const;

    AudioSystem* system = nullptr;
    VoiceHandle mainVoice;
    std::vector<OneShot> oneShots;
    VoiceParams sent;  // the fields as the voices last heard them (gain is volume here)
};

}  // namespace tusk
