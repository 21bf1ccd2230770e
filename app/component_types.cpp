// Every component type the game's content may name, module by module.
#include "app/component_types.h"

#include "engine/content/component_registry.h"
#include "engine/anim/register_anim_components.h"
#include "engine/audio/audio_components.h"
#include "engine/nav/register_nav_components.h"
#include "kit/path/register_path_components.h"
#include "engine/physics/physics_components.h"
#include "engine/ui/ui_components.h"

namespace tusk {

void RegisterAllComponents(ComponentRegistry& registry) {
    RegisterAnimComponents(registry);
    RegisterAudioComponents(registry);
    RegisterNavComponents(registry);
    RegisterPathComponents(registry);
    RegisterPhysicsComponents(registry);
    RegisterUiComponents(registry);
}

}  // namespace tusk
