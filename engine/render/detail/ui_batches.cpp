// UI batches.
#include "engine/render/detail/ui_batches.h"

#include <algorithm>

namespace tusk {
namespace {

// Sorts UI quads into groups that each use one shader, while keeping the picture that list order
// would give. Clear starts a list, Add is called once per quad, and Arrange then turns the groups
// into one index list with a draw per group. A quad's number is its position in rects, so it must
// match the order in which the caller stores vertices. Rectangles that only share an edge do not
// count as overlapping.
bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

ScreenRect Union(const ScreenRect& a, const ScreenRect& b) {
    const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.x + a.width, b.x + b.width) - x, std::max(a.y + a.height, b.y + b.height) - y};
}

}  // namespace

void UiBatches::Clear() {
    rects.clear();
    groups.clear();
}

// The group's bounds are a cheap first test; they can span empty space between quads, so a hit is
// confirmed against each quad.
bool UiBatches::Covers(const Group& group, const ScreenRect& rect) const {
    if (!Overlap(group.bounds, rect)) return false;
    return std::any_of(group.quads.begin(), group.quads.end(),
                       [&](uint32_t quad) { return Overlap(rects[quad], rect); });
}

void UiBatches::Add(int shader, const ScreenRect& bounds) {
    const auto quad = static_cast<uint32_t>(rects.size());
    rects.push_back(bounds);
    // Only the latest draw of this shader can take it: an earlier one has at least as much drawn after it.
    auto last = std::find_if(groups.rbegin(), groups.rend(), [&](const Group& g) { return g.shader == shader; });
    // The range from rbegin to last holds just the groups drawn after the candidate, which are the
    // ones the quad would slip beneath by joining it.
    const bool joins = last != groups.rend() &&
                       std::none_of(groups.rbegin(), last, [&](const Group& g) { return Covers(g, bounds); });
    if (joins) {
        last->bounds = Union(last->bounds, bounds);
        last->quads.push_back(quad);
    } else {
        groups.push_back({shader, bounds, {quad}});
    }
}

void UiBatches::Arrange() {
    indices.clear();
    draws.clear();
    for (const Group& group : groups) {
        draws.push_back({group.shader, static_cast<uint32_t>(indices.size()), static_cast<uint32_t>(6 * group.quads.size())});
        for (const uint32_t quad : group.quads) {
            // Quad 2 owns vertices 8 to 11 and gives the triangles 8, 9, 10 and 8, 10, 11.
            const uint32_t first = 4 * quad;
            indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        }
    }
}

}  // namespace tusk
