// The damage amounts a hit passes to a target: they tell the target how it was hit.
#pragma once

namespace tusk::damage {

// Targets compare these exactly; any other amount hurts but is counted as neither kind of kill.
inline constexpr float kBodyShot = 200;
inline constexpr float kHeadShot = 201;
inline constexpr float kJeepHeadShot = 1000;

}  // namespace tusk::damage
