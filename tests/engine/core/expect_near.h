// ExpectNear: a test check that two points or directions agree within a tolerance.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/math.h"

namespace tusk {

inline void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(glm::distance(actual, expected), 0, tolerance)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

}  // namespace tusk
