// Frame statistics.
#include "app/frame_stats.h"

#include <algorithm>
#include <ostream>

#include <fmt/format.h>

namespace tusk {
namespace {

// Splits each frame's time into work and waiting, keeps both series in full and sums them up in
// one line. The percentiles need the complete series, so they are worked out only when printing.
double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    // Nearest rank, rounded: for 10 values and 0.5, 0.5 * 9 + 0.5 = 5 picks the sixth smallest.
    const size_t at = std::min(values.size() - 1, static_cast<size_t>(fraction * (values.size() - 1) + 0.5));
    // This reorders the values, so the function works on its own copy.
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

}  // namespace

void FrameStats::AddFrame(double totalMilliseconds, double waitMilliseconds, double budgetMilliseconds) {
    // The wait is measured inside the frame, so it never exceeds it; clamp against clock rounding.
    const double wait = std::clamp(waitMilliseconds, 0.0, totalMilliseconds);
    const double work = totalMilliseconds - wait;
    workMilliseconds.push_back(work);
    this->waitMilliseconds.push_back(wait);
    // A 20 ms frame with 6 ms of waiting is 14 ms of work and keeps a 16 ms budget.
    if (budgetMilliseconds > 0 && work > budgetMilliseconds) ++missedFrames;
}

void FrameStats::Print(std::ostream& out) const {
    out << fmt::format(
        "scene load {:.1f} ms; {} frames: work median {:.3f} ms, p99 {:.3f} ms per frame; waiting median {:.3f} ms; "
        "{} of them missed their budget\n",
        sceneLoadMilliseconds, workMilliseconds.size(), Percentile(workMilliseconds, 0.5),
        Percentile(workMilliseconds, 0.99), Percentile(waitMilliseconds, 0.5), missedFrames);
}

}  // namespace tusk
