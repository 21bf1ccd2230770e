// The audio module's component types for the content registry: AudioSource and AudioListener.
#pragma once

namespace tusk {

class ComponentRegistry;

void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace tusk
