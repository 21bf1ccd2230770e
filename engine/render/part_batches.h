// PartBatches: the visible model parts of a frame sorted into one instance list per mesh
// (shape, shading, detail) — each list is one instanced draw.
#pragma once

#include <array>
#include <vector>

#include "engine/render/render_world.h"
#include "engine/render/view_culling.h"

namespace tusk {

inline constexpr int kPartMeshCount = kPartShapeCount * kPartShadingCount * kPartDetailCount;

class PartBatches {
public:
    static int Index(PartShape shape, PartShading shading, PartDetail detail) {
        return (static_cast<int>(shape) * kPartShadingCount + static_cast<int>(shading)) * kPartDetailCount +
               static_cast<int>(detail);
    }

    void Fill(const std::vector<PartDraw>& parts, const ViewCulling& view);
    const std::vector<PartInstance>& Batch(int index) const { return batches[index]; }
    size_t Count() const;

private:
    std::array<std::vector<PartInstance>, kPartMeshCount> batches;
};

}  // namespace tusk
