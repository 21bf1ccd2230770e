// ControlGrid: a coarse grid of heights that a Catmull-Rom spline carries smoothly onto a terrain's samples.
#pragma once

#include <vector>

namespace tusk {

// `columns` × `rows` heights, rows of constant z, x fastest. The control points are spread evenly over the
// terrain, the first and last on its edges, so a grid of n points per side has n - 1 equal spans.
struct ControlGrid {
    int columns = 0;
    int rows = 0;
    std::vector<double> heights;
};

// The grid carried onto `resolution`² samples (rows of constant z), each sample the bicubic Catmull-Rom
// blend of the 4 × 4 control points around it. Past the edges the spline runs on in a straight line, so
// a slope at the border keeps its angle instead of flattening out.
std::vector<double> SampleControlGrid(const ControlGrid& grid, int resolution);

// The grid of `columns` × `rows` whose samples come closest to `samples` (resolution², rows of constant
// z) in least squares. The spline is separable, so the fit is two small solves, one per axis.
ControlGrid FitControlGrid(const std::vector<double>& samples, int resolution, int columns, int rows);

}  // namespace tusk
