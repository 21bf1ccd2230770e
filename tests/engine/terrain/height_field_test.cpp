// HeightField: sampling on the cells' two triangles, repeatable noise, and ray casts that find the first crossing.
#include <random>

#include <gtest/gtest.h>

#include "engine/terrain/height_field.h"

namespace tusk {
namespace {

// Heights are listed row by row with x running fastest, so index 1 is the sample at x = 2 m and
// index 3 the one at z = 2 m.
TEST(HeightField, HeightField_SamplesFollowTheTwoTrianglesOfEachCell) {
    // 3 × 3 samples, 2 m apart.
    const HeightField field({4, 4}, 3, {0, 1, 2,  //
                                        3, 4, 5,  //
                                        6, 8, 9});
    // The spacing is the size over one less than the resolution: 4 / (3 - 1) = 2 m on both axes.
    EXPECT_EQ(field.Spacing(), Vec2(2, 2));
    EXPECT_FLOAT_EQ(field.SampleHeight(2, 2), 4);
    // The far corner lies on the last sample, so sampling there must not need a cell beyond the
    // edge.
    EXPECT_FLOAT_EQ(field.SampleHeight(4, 4), 9);
    // Cell (0, 0): heights 0 (0,0), 1 (1,0), 3 (0,1), 4 (1,1); split along (1,0)-(0,1).
    EXPECT_FLOAT_EQ(field.SampleHeight(0.5f, 0.5f), 0 + 0.25f * 1 + 0.25f * 3);
    // The point is 0.75 of the way along both axes. The fractions add up to more than 1, so it
    // lies in the upper triangle and is measured back from corner (1,1): 4 - 0.25 - 0.75 = 3.
    EXPECT_FLOAT_EQ(field.SampleHeight(1.5f, 1.5f), 4 - 0.25f * (4 - 3) - 0.25f * (4 - 1));
    // Cell (1, 1), upper triangle: 9 at (2,2), 8 at (1,2), 5 at (2,1).
    EXPECT_FLOAT_EQ(field.SampleHeight(3.5f, 3.5f), 9 - 0.25f * (9 - 8) - 0.25f * (9 - 5));
    // Outside, the nearest edge.
    EXPECT_FLOAT_EQ(field.SampleHeight(-3, 10), 6);
    EXPECT_EQ(field.MinHeight(), 0);
    EXPECT_EQ(field.MaxHeight(), 9);
}

TEST(HeightField, HeightField_NormalOfASlopeLeansDownhill) {
    std::vector<float> slope;
    for (int z = 0; z < 5; ++z)
        for (int x = 0; x < 5; ++x) slope.push_back(0.5f * x);  // rises 0.5 m per metre along x
    const HeightField field({4, 4}, 5, slope);
    // One point in each kind of triangle: within their cells the fractions are (0.3, 0.2), adding
    // up to less than 1, and (0.9, 0.8), adding up to more.
    for (const Vec2 at : {Vec2(0.3f, 0.2f), Vec2(2.9f, 3.8f)}) {
        const Vec3 normal = field.SampleNormal(at.x, at.y);
        EXPECT_NEAR(glm::length(normal - glm::normalize(Vec3(-0.5f, 1, 0))), 0, 1e-5f);
    }
}

TEST(HeightField, HeightField_NoiseIsRepeatableAndWithinItsAmplitude) {
    const HeightFieldNoise recipe{.seed = 11, .amplitude = 8, .octaves = 4, .wavelength = 32};
    const HeightField first = HeightField::FromNoise({100, 100}, 65, recipe);
    const HeightField again = HeightField::FromNoise({100, 100}, 65, recipe);
    HeightFieldNoise otherSeed = recipe;
    otherSeed.seed = 12;
    // Exact equality on purpose: the same recipe must give the same heights bit for bit.
    EXPECT_EQ(first.Heights(), again.Heights());
    EXPECT_NE(first.Heights(), HeightField::FromNoise({100, 100}, 65, otherSeed).Heights());
    EXPECT_GE(first.MinHeight(), 0);
    EXPECT_LE(first.MaxHeight(), 8);
    EXPECT_GT(first.MaxHeight() - first.MinHeight(), 2);  // rolling, not flat
}

// A 4 × 4 field needs 16 heights and gets 3. The result is a 2 × 2 field of zeros that can still
// be sampled, not a failure.
TEST(HeightField, HeightField_WrongSampleCountGivesAFlatField) {
    const HeightField field({10, 10}, 4, {1, 2, 3});
    EXPECT_EQ(field.Resolution(), 2);
    EXPECT_EQ(field.MaxHeight(), 0);
    EXPECT_EQ(field.SampleHeight(5, 5), 0);
}

TEST(HeightField, HeightField_RaycastFindsTheFirstCrossingFromAbove) {
    const HeightField field =
        HeightField::FromNoise({80, 60}, 41, {.seed = 5, .amplitude = 12, .octaves = 4, .wavelength = 30});
    std::mt19937 random(9);
    std::uniform_real_distribution<float> x(0, 80), z(0, 60), unit(-1, 1);
    int hits = 0;
    for (int i = 0; i < 300; ++i) {
        // Starting at 15 m, above the amplitude of 12, puts each origin over the ground.
        const Vec3 origin(x(random), 15, z(random));
        // Before normalising, y lies between -0.3 and -0.8, so a ray always descends, by at least
        // about 41 m over its 200 m. A miss therefore means that it left the field sideways.
        const Vec3 direction = glm::normalize(Vec3(unit(random), -0.3f - 0.5f * std::abs(unit(random)), unit(random)));
        const std::optional<HeightFieldHit> hit = field.Raycast(origin, direction, 200);
        // Walking the ray in small steps: above ground until the hit, and the hit on the ground.
        float t = 0;
        for (; t < (hit ? hit->t : 200); t += 0.05f) {
            const Vec3 p = origin + direction * t;
            // Past the border SampleHeight returns the nearest edge's height, which is no ground
            // for the ray to hit.
            if (p.x < 0 || p.z < 0 || p.x > 80 || p.z > 60) break;
            ASSERT_GE(p.y, field.SampleHeight(p.x, p.z) - 1e-3f) << "ray " << i << " went under at t " << t;
        }
        if (!hit) continue;
        ++hits;
        const Vec3 p = origin + direction * hit->t;
        EXPECT_NEAR(p.y, field.SampleHeight(p.x, p.z), 1e-3f);
        EXPECT_GT(hit->normal.y, 0);
        // The start is 0.5 m back along the ray and 30 m down, which is below the whole field, so
        // this upward ray meets the surface from underneath.
        EXPECT_FALSE(field.Raycast(p - direction * 0.5f + Vec3(0, -30, 0), Vec3(0, 1, 0), 100))
            << "the surface is hit from above only";
    }
    // Misses skip the checks on the hit, so enough rays must land for those to mean something.
    EXPECT_GT(hits, 200);
}

}  // namespace
}  // namespace tusk
