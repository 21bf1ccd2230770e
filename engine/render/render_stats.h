// RenderStats: what the last frame cost the GPU side, for benchmarks and the developer overlay.
#pragma once

namespace tusk {

struct RenderStats {
    int drawCalls = 0;
    int partsInScene = 0;   // gathered from the active objects
    int partInstances = 0;  // drawn: the rest were out of view
    int triangles = 0;
};

}  // namespace tusk
