// Every component type the game's content may name, module by module.
#include "app/component_types.h"

#include "engine/content/component_registry.h"
#include "engine/audio/audio_components.h"
#include "engine/physics/physics_components.h"
#include "engine/ui/ui_components.h"

namespace tusk {

void RegisterAllComponents(ComponentRegistry& registry) {
    RegisterAudioComponents(registry);
    RegisterPhysicsComponents(registry);
    RegisterUiComponents(registry);
}

}  // namespace tusk
