// ControlGrid: the spline through the control heights, and the least-squares fit that finds them again.
#include <cmath>

#include <gtest/gtest.h>

#include "tools/terrain_heights/control_grid.h"

namespace tusk {
namespace {

// Checks spline sampling and fitting against each other on a square of 41 × 41 samples. Hills
// supplies uneven heights, which sampling must reproduce at the control points and fitting must
// recover from the samples. A tilted plane tests the edges, and added noise tests the averaging of
// the fit.
constexpr int kResolution = 41;  // 5 × 6 control points fall on samples 0, 10, …, 40 and 0, 8, …, 40

// Columns run fastest, so height (i, j) lands at j * columns + i: i = 2, j = 1 is entry 7.
ControlGrid Hills() {
    ControlGrid grid{5, 6, {}};
    for (int j = 0; j < grid.rows; ++j)
        for (int i = 0; i < grid.columns; ++i) grid.heights.push_back(10 * std::sin(1.3 * i + 0.7 * j * j) + 3 * j);
    return grid;
}

double At(const std::vector<double>& samples, int x, int z) { return samples[static_cast<size_t>(z) * kResolution + x]; }

TEST(ControlGrid, Sample_PassesThroughTheControlHeights) {
    const ControlGrid grid = Hills();
    const std::vector<double> samples = SampleControlGrid(grid, kResolution);
    ASSERT_EQ(samples.size(), static_cast<size_t>(kResolution * kResolution));
    for (int j = 0; j < grid.rows; ++j)
        for (int i = 0; i < grid.columns; ++i)
            EXPECT_NEAR(At(samples, 10 * i, 8 * j), grid.heights[static_cast<size_t>(j) * grid.columns + i], 1e-9);
}

// With 4 columns the spans are 40 / 3 samples wide, so most samples fall between control points.
// Sample (20, 20) lies at control position (1.5, 1), where the plane gives 3 - 5 + 1 = -1.
TEST(ControlGrid, Sample_KeepsASlopeStraightUpToTheEdges) {
    ControlGrid slope{4, 3, {}};
    for (int j = 0; j < slope.rows; ++j)
        for (int i = 0; i < slope.columns; ++i) slope.heights.push_back(2.0 * i - 5.0 * j + 1);
    const std::vector<double> samples = SampleControlGrid(slope, kResolution);
    for (int z = 0; z < kResolution; ++z)
        for (int x = 0; x < kResolution; ++x)
            EXPECT_NEAR(At(samples, x, z), 2.0 * x * 3 / 40 - 5.0 * z * 2 / 40 + 1, 1e-9) << x << ", " << z;
}

TEST(ControlGrid, Fit_FindsTheGridThatMadeTheSamples) {
    const ControlGrid grid = Hills();
    std::vector<double> samples = SampleControlGrid(grid, kResolution);
    const ControlGrid found = FitControlGrid(samples, kResolution, grid.columns, grid.rows);
    // The loops below index both vectors with one counter, so a size mismatch has to end the test
    // first.
    ASSERT_EQ(found.heights.size(), grid.heights.size());
    for (size_t i = 0; i < grid.heights.size(); ++i) EXPECT_NEAR(found.heights[i], grid.heights[i], 1e-6);

    // Roughness the grid cannot follow (a checkerboard) is averaged out rather than chased.
    for (int z = 0; z < kResolution; ++z)
        for (int x = 0; x < kResolution; ++x) samples[static_cast<size_t>(z) * kResolution + x] += (x + z) % 2 ? 0.5 : -0.5;
    // The noise is 0.5 high, yet each fitted height may move by only 0.1, so a fit that followed
    // single samples would fail.
    const ControlGrid rough = FitControlGrid(samples, kResolution, grid.columns, grid.rows);
    for (size_t i = 0; i < grid.heights.size(); ++i) EXPECT_NEAR(rough.heights[i], grid.heights[i], 0.1);
}

}  // namespace
}  // namespace tusk
