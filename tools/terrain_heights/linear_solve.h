// SolveLinear: dense Gauss-Jordan elimination for the tool's small systems (a few hundred unknowns at most).
#pragma once

#include <vector>

namespace tusk {

// X with A X = B, where A is n × n and B is n × columns, both row by row. A must not be singular.
std::vector<double> SolveLinear(std::vector<double> a, int n, std::vector<double> b, int columns);

}  // namespace tusk
