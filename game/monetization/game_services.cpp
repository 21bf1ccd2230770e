// GameServices: finding them on the engine.
#include "game/monetization/game_services.h"

#include "engine/core/engine.h"

namespace tusk {

GameServices* GameServices::Of(Engine& engine) { return engine.GetSystem<GameServices>(); }

}  // namespace tusk
