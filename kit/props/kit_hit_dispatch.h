// The kit's layer dispatch of a shot hit to its own receivers: characters, breakables, fruit, barrels, mines.
#pragma once

#include "kit/props/damage_receiver.h"

namespace tusk {

class GameObject;

// Layers the kit's receivers live on.
constexpr int kPropLayer = 0;
constexpr int kBreakableLayer = 1;
constexpr int kCharacterLayer = 13;

struct KitHitOutcome {
    bool taken = false;   // a kit receiver took the hit (the player's last-hit time moves)
    bool passOn = false;  // layer 0 and no breakable, explosive or mine: the game's targets may have it
};

// Layer 13: the character receiver on the object or its nearest ancestor. Layer 1: the object's
// breakable prop. Layer 0: the object's falling fruit (without ending the dispatch), then its
// breakable prop, else its explosive barrel, else its mine. Any other layer: nothing.
KitHitOutcome DispatchKitHit(GameObject& object, const ShotDamage& damage);

}  // namespace tusk
