// The loading bar that leads out of a screen: it fills over a fixed span of game time.
#pragma once

#include <functional>

#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace tusk {

class Engine;
class Slider;

// Adds each frame's scaled duration, shows elapsed / `seconds` (clamped to 0..1) on `bar` and waits a
// frame, until `seconds` have passed; the caller goes on (loads its scene) on the frame after the bar
// is full. The fill is the same whatever the load costs: it is a pause the player sees, not progress.
// `onFill`, when given, gets each frame's fill too (for a percentage text beside the bar).
Routine FillLoadingBar(Engine& engine, Ref<Slider> bar, float seconds, std::function<void(float)> onFill = {});

}  // namespace tusk
