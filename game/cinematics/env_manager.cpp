// EnvManager: its one field.
#include "game/cinematics/env_manager.h"

#include "engine/content/field_codecs.h"

namespace tusk {

void EnvManager::Describe(ComponentTypeBuilder<EnvManager>& type) { type.Field("Envs", &EnvManager::Envs); }

}  // namespace tusk
