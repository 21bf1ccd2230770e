// ShotPattern: the directions of a shot's pellets, scattered within a cone around the aim.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/math.h"

namespace tusk {

class ShotPattern {
public:
    explicit ShotPattern(uint32_t seed = 1) : random(seed) {}

    // `pellets` unit directions around `forward` (unit), each within `spreadDegrees` of it, spread
    // evenly over the cone's area. The first pellet flies straight when `firstStraight`.
    std::vector<Vec3> Directions(const Vec3& forward, int pellets, float spreadDegrees, bool firstStraight);

private:
    Vec3 Scatter(const Vec3& forward, float spreadDegrees);

    std::mt19937 random;
};

}  // namespace tusk
