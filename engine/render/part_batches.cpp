// Part batches.
#include "engine/render/part_batches.h"

namespace tusk {

void PartBatches::Fill(const std::vector<PartDraw>& parts, const ViewCulling& view) {
    for (auto& batch : batches) batch.clear();
    for (const PartDraw& part : parts) {
        if (!view.Sees(part.center, part.radius) || view.TooSmall(part.center, part.radius)) continue;
        // A box has no coarser mesh than its own twelve triangles.
        const PartDetail detail =
            part.shape == PartShape::Box ? PartDetail::Full : view.DetailFor(part.center, part.radius);
        batches[Index(part.shape, part.shading, detail)].push_back(part.instance);
    }
}

size_t PartBatches::Count() const {
    size_t count = 0;
    for (const auto& batch : batches) count += batch.size();
    return count;
}

}  // namespace tusk
