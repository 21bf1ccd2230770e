// UiBatches: the UI's quads regrouped into as few draws as the stacking allows, one shader per draw.
//
// Each kind of quad (panel, glyph, icon, with or without a fill mask) has its own small shader: a software
// rasterizer runs every branch of a shared one for every pixel. A quad may join an earlier draw of its
// kind only when nothing drawn in between overlaps it, so the picture is the one drawn in list order.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/ui_draw_list.h"

namespace tusk {

class UiBatches {
public:
    struct Draw {
        int shader;
        uint32_t firstIndex;
        uint32_t indexCount;
    };

    void Clear();
    // The next quad in list order; its vertices are 4 * (its number) .. + 3, as a fan from the first.
    void Add(int shader, const ScreenRect& bounds);
    // Builds the index list (6 per quad) in draw order and the draws over it.
    void Arrange();
    const std::vector<uint32_t>& Indices() const { return indices; }
    const std::vector<Draw>& Draws() const { return draws; }

private:
    struct Group {
        int shader;
        ScreenRect bounds;
        std::vector<uint32_t> quads;
    };

    bool Covers(const Group& group, const ScreenRect& rect) const;

    std::vector<ScreenRect> rects;
    std::vector<Group> groups;
    std::vector<uint32_t> indices;
    std::vector<Draw> draws;
};

}  // namespace tusk
