// ControlGrid: the Catmull-Rom weights of each axis, and the least-squares fit built on them.
#include "tools/terrain_heights/control_grid.h"

#include <algorithm>

#include "tools/terrain_heights/linear_solve.h"

namespace tusk {
namespace {

// A matrix of `height` rows by `width` columns, row by row.
struct Matrix {
    int height, width;
    std::vector<double> at;
    Matrix(int height, int width) : height(height), width(width), at(static_cast<size_t>(height) * width, 0.0) {}
    double& operator()(int r, int c) { return at[static_cast<size_t>(r) * width + c]; }
    double operator()(int r, int c) const { return at[static_cast<size_t>(r) * width + c]; }
};

// Row s holds the weights the spline gives each of `points` control points at sample s of `resolution`.
Matrix AxisWeights(int points, int resolution) {
    Matrix weights(resolution, points);
    for (int s = 0; s < resolution; ++s) {
        const double u = static_cast<double>(s) * (points - 1) / (resolution - 1);
        const int i = std::min(static_cast<int>(u), points - 2);
        const double f = u - i, f2 = f * f, f3 = f2 * f;
        const double w[4] = {(-f + 2 * f2 - f3) / 2, (2 - 5 * f2 + 3 * f3) / 2, (f + 4 * f2 - 3 * f3) / 2,
                             (-f2 + f3) / 2};
        for (int k = 0; k < 4; ++k) {
            const int p = i - 1 + k;
            // The point one past an edge continues the line through the last two: 2 p[edge] - p[inner].
            if (p < 0) {
                weights(s, 0) += 2 * w[k];
                weights(s, 1) -= w[k];
            } else if (p >= points) {
                weights(s, points - 1) += 2 * w[k];
                weights(s, points - 2) -= w[k];
            } else {
                weights(s, p) += w[k];
            }
        }
    }
    return weights;
}

// (WᵀW)⁻¹Wᵀ, solved from the small square WᵀW.
Matrix PseudoInverse(const Matrix& w) {
    const int n = w.width;
    Matrix normal(n, n), transposed(n, w.height);
    for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b)
            for (int s = 0; s < w.height; ++s) normal(a, b) += w(s, a) * w(s, b);
    for (int a = 0; a < n; ++a)
        for (int s = 0; s < w.height; ++s) transposed(a, s) = w(s, a);
    Matrix result(n, w.height);
    result.at = SolveLinear(normal.at, n, transposed.at, w.height);
    return result;
}

}  // namespace

std::vector<double> SampleControlGrid(const ControlGrid& grid, int resolution) {
    const Matrix wx = AxisWeights(grid.columns, resolution), wz = AxisWeights(grid.rows, resolution);
    // First along x for every control row, then along z.
    Matrix along(grid.rows, resolution);
    for (int j = 0; j < grid.rows; ++j)
        for (int x = 0; x < resolution; ++x)
            for (int i = 0; i < grid.columns; ++i)
                along(j, x) += wx(x, i) * grid.heights[static_cast<size_t>(j) * grid.columns + i];
    std::vector<double> samples(static_cast<size_t>(resolution) * resolution, 0.0);
    for (int z = 0; z < resolution; ++z)
        for (int x = 0; x < resolution; ++x)
            for (int j = 0; j < grid.rows; ++j) samples[static_cast<size_t>(z) * resolution + x] += wz(z, j) * along(j, x);
    return samples;
}

ControlGrid FitControlGrid(const std::vector<double>& samples, int resolution, int columns, int rows) {
    // The samples are Wz C Wxᵀ; the least-squares C is Wz⁺ R (Wx⁺)ᵀ.
    const Matrix px = PseudoInverse(AxisWeights(columns, resolution));
    const Matrix pz = PseudoInverse(AxisWeights(rows, resolution));
    Matrix along(resolution, columns);
    for (int z = 0; z < resolution; ++z)
        for (int i = 0; i < columns; ++i)
            for (int x = 0; x < resolution; ++x)
                along(z, i) += samples[static_cast<size_t>(z) * resolution + x] * px(i, x);
    ControlGrid grid{columns, rows, std::vector<double>(static_cast<size_t>(columns) * rows, 0.0)};
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i)
            for (int z = 0; z < resolution; ++z) grid.heights[static_cast<size_t>(j) * columns + i] += pz(j, z) * along(z, i);
    return grid;
}

}  // namespace tusk
