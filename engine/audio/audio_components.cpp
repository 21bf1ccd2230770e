// RegisterAudioComponents: the audio module's entries in the component registry.
#include "engine/audio/audio_components.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/content/component_registry.h"

namespace tusk {

void RegisterAudioComponents(ComponentRegistry& registry) {
    registry.Add<AudioSource>("AudioSource", &AudioSource::Describe);
    registry.Add<AudioListener>("AudioListener", &AudioListener::Describe);
}

}  // namespace tusk
