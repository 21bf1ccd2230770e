// AudioListener: a marker with no content fields; sounds are not placed in space, so where it sits does not matter.
#include "engine/audio/audio_listener.h"

#include "engine/content/component_registry.h"

namespace tusk {

void AudioListener::Describe(ComponentTypeBuilder<AudioListener>&) {}

}  // namespace tusk
