// ViewCulling: what the camera can see (its frustum, up to where fog all but hides everything) and how
// much detail a part needs at its distance. Parts it cannot see cost nothing.
#pragma once

#include <array>

#include "engine/core/math.h"

namespace tusk {

struct CameraFrame;

enum class PartDetail { Full, Coarse, Minimal };
inline constexpr int kPartDetailCount = 3;

class ViewCulling {
public:
    // Sees everything, in full detail.
    ViewCulling() = default;
    // Nothing farther than `farthestVisible` metres is seen.
    ViewCulling(const CameraFrame& camera, float farthestVisible);
    // Fog thickens from `fogStart` to hide everything at `fogEnd`, as the lit shaders apply it: what it
    // all but hides is not seen either.
    ViewCulling(const CameraFrame& camera, float farClip, float fogStart, float fogEnd);

    bool Sees(Vec3 center, float radius) const;
    Vec3 Eye() const { return eye; }
    float Distance(Vec3 point) const { return glm::distance(point, eye); }
    // Coarser meshes as a part covers fewer pixels: the facets would not show.
    PartDetail DetailFor(Vec3 center, float radius) const;
    // How many pixels `size` metres at `point` span on screen; without a camera, as many as can be.
    float PixelsAcross(Vec3 point, float size) const;
    // Smaller than a pixel or so: drawing it would change next to nothing.
    bool TooSmall(Vec3 center, float radius) const { return culls && PixelSize(center, radius) < kHiddenBelowPixels; }

private:
    static constexpr float kCoarseBelowPixels = 40;
    static constexpr float kMinimalBelowPixels = 14;
    static constexpr float kHiddenBelowPixels = 1.5f;
    // Fogged to within 2% of the fog colour, a few steps of 255: gone for the eye.
    static constexpr float kFadedBelowContrast = 0.02f;

    // The sphere's diameter on screen, in pixels.
    float PixelSize(Vec3 center, float radius) const;

    bool culls = false;
    std::array<Vec4, 6> planes{};  // inward normals (xyz) and offsets (w)
    Vec3 eye{0, 0, 0};
    float farthest = 0;
    float pixelsPerRadian = 0;  // of the screen's height
};

}  // namespace tusk
