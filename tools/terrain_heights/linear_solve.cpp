// SolveLinear: Gauss-Jordan elimination with partial pivoting.
#include "tools/terrain_heights/linear_solve.h"

#include <cmath>
#include <utility>

namespace tusk {

// Reduces its own copies of both matrices in place: the row steps that turn A into the identity
// turn B into the solution. With A = [0 2; 4 0] and B = [6; 8], the rows swap, then scale to X =
// [2; 3].
std::vector<double> SolveLinear(std::vector<double> a, int n, std::vector<double> b, int columns) {
    auto A = [&](int r, int c) -> double& { return a[static_cast<size_t>(r) * n + c]; };
    auto B = [&](int r, int c) -> double& { return b[static_cast<size_t>(r) * columns + c]; };
    for (int col = 0; col < n; ++col) {
        int pivot = col;
        // Taking the largest entry avoids a zero on the diagonal and limits rounding error.
        for (int r = col + 1; r < n; ++r)
            if (std::abs(A(r, col)) > std::abs(A(pivot, col))) pivot = r;
        for (int c = 0; c < n; ++c) std::swap(A(col, c), A(pivot, c));
        for (int c = 0; c < columns; ++c) std::swap(B(col, c), B(pivot, c));
        const double scale = 1 / A(col, col);
        for (int c = 0; c < n; ++c) A(col, c) *= scale;
        for (int c = 0; c < columns; ++c) B(col, c) *= scale;
        for (int r = 0; r < n; ++r) {
            // Copied first, since the loop below overwrites A(r, col). Rows above the pivot are
            // cleared too, so no back substitution is needed.
            const double factor = A(r, col);
            if (r == col || factor == 0) continue;
            for (int c = 0; c < n; ++c) A(r, c) -= factor * A(col, c);
            for (int c = 0; c < columns; ++c) B(r, c) -= factor * B(col, c);
        }
    }
    return b;
}

}  // namespace tusk
