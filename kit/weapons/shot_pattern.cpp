// ShotPattern: uniform scatter over a cone.
#include "kit/weapons/shot_pattern.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace tusk {

// Turns one aim direction into a list of pellet directions, calling Scatter for each pellet that
// is not straight. Scattered pellets advance the shared generator and straight ones do not, so a
// seed and the order of calls fix the pattern.
std::vector<Vec3> ShotPattern::Directions(const Vec3& forward, int pellets, float spreadDegrees, bool firstStraight) {
    std::vector<Vec3> directions;
    // A negative count would convert to a huge size here.
    directions.reserve(pellets > 0 ? pellets : 0);
    for (int i = 0; i < pellets; ++i) {
        const bool straight = spreadDegrees <= 0 || (firstStraight && i == 0);
        directions.push_back(straight ? forward : Scatter(forward, spreadDegrees));
    }
    return directions;
}

Vec3 ShotPattern::Scatter(const Vec3& forward, float spreadDegrees) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // Uniform over the cap of the cone: cos(angle) uniform between cos(spread) and 1.
    const float cosMax = std::cos(glm::radians(spreadDegrees));
    // With a spread of 60 degrees cosMax is 0.5, so a draw of 0.5 gives 0.75, about 41 degrees off
    // the aim.
    const float cosAngle = 1.0f - unit(random) * (1.0f - cosMax);
    const float sinAngle = std::sqrt(std::max(0.0f, 1.0f - cosAngle * cosAngle));
    const float around = unit(random) * 2.0f * glm::pi<float>();
    // A helper parallel to `forward` would make the cross product zero, which cannot be
    // normalized.
    const Vec3 helper = std::abs(forward.y) < 0.99f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    const Vec3 side = glm::normalize(glm::cross(forward, helper));
    const Vec3 up = glm::cross(side, forward);
    return glm::normalize(forward * cosAngle + (side * std::cos(around) + up * std::sin(around)) * sinAngle);
}

}  // namespace tusk
