// Frame statistics.
#include "app/frame_stats.h"

#include <algorithm>
#include <ostream>

#include <fmt/format.h>

namespace tusk {
namespace {

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    const size_t at = std::min(values.size() - 1, static_cast<size_t>(fraction * (values.size() - 1) + 0.5));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

}  // namespace

void FrameStats::Print(std::ostream& out) const {
    out << fmt::format("scene load {:.1f} ms; {} frames: median {:.3f} ms, p99 {:.3f} ms per frame\n",
                       sceneLoadMilliseconds, frames.size(), Percentile(frames, 0.5), Percentile(frames, 0.99));
}

}  // namespace tusk
