// GameServices: finding them, and the calendar clock, on the engine.
#include "game/monetization/game_services.h"

#include "engine/core/engine.h"

namespace tusk {

GameServices* GameServices::Of(Engine& engine) { return engine.GetSystem<GameServices>(); }

const UtcClock& GameUtcClock(Engine& engine) {
    if (const GameServices* services = GameServices::Of(engine)) return services->utcClock;
    static const SystemUtcClock system;  // holds no state: one for every engine
    return system;
}

}  // namespace tusk
