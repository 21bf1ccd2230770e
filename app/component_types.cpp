// Every component type the game's content may name, module by module.
#include "app/component_types.h"

#include "engine/anim/register_anim_components.h"
#include "engine/audio/audio_components.h"
#include "engine/content/component_registry.h"
#include "engine/nav/register_nav_components.h"
#include "engine/physics/physics_components.h"
#include "engine/render/render_components.h"
#include "engine/ui/ui_components.h"
#include "game/cinematics/cinematics_components.h"
#include "game/frontend/frontend_components.h"
#include "game/game_components.h"
#include "kit/kit_components.h"
#include "kit/path/register_path_components.h"

namespace tusk {

// Hands one registry to the registration function of each engine, kit and game module in turn,
// filling it with the component types content can name. It has to run before content is loaded
// through that registry, as RunWorld does. A module added to the game needs its own call here, or
// content cannot name its components.
void RegisterAllComponents(ComponentRegistry& registry) {
    RegisterAnimComponents(registry);
    RegisterAudioComponents(registry);
    RegisterNavComponents(registry);
    RegisterPhysicsComponents(registry);
    RegisterRenderComponents(registry);
    RegisterUiComponents(registry);
    RegisterPathComponents(registry);
    RegisterKitComponents(registry);
    RegisterGameComponents(registry);
    RegisterFrontendComponents(registry);
    RegisterCinematicsComponents(registry);
}

}  // namespace tusk
