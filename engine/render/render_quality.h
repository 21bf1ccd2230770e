// RenderQuality: what the renderer may leave out on a slow machine (the player's graphics setting).
#pragma once

namespace tusk {

struct RenderQuality {
    // Share of the usual distance drawn, 0.25..1: the fog closes in by as much, so nothing pops out
    // of thin air, and whatever lies past it is not drawn at all.
    float drawDistance = 1;
    bool snow = true;
    bool shadows = true;
    bool operator==(const RenderQuality&) const = default;
};

}  // namespace tusk
