// TerrainRenderer: draws the height field of the TerrainGround on its object, smoothly lit and coloured
// face by face by height and slope — sand low down, grass, lighter meadow higher up, rock on steep slopes,
// snow on top.
#pragma once

#include <memory>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tusk {

class HeightField;
template <class C>
class ComponentTypeBuilder;

struct TerrainPalette {
    Color sand{0.86f, 0.78f, 0.56f, 1};
    Color grass{0.42f, 0.66f, 0.30f, 1};
    Color meadow{0.66f, 0.76f, 0.36f, 1};
    Color rock{0.56f, 0.52f, 0.48f, 1};
    Color snow{0.95f, 0.97f, 1.0f, 1};
    float sandHeight = 0.6f;   // metres above the lowest point that stay sand
    float meadowHeight = 8;    // metres above the lowest point where grass has turned to meadow
    float snowHeight = 1e6f;   // metres above the lowest point where snow lies
    float rockSlope = 0.72f;   // faces whose normal's Y is below this are rock
    float variation = 0.05f;   // random brightness in soft patches a few metres across, for a lived-in look
    Color earth{0.50f, 0.40f, 0.27f, 1};
    float earthCover = 0;      // about this share of the ground lies bare, in patches some ten metres wide
    bool operator==(const TerrainPalette&) const = default;
};

class TerrainRenderer : public Component {
public:
    static void Describe(ComponentTypeBuilder<TerrainRenderer>& type);

    TerrainPalette palette;

    // The field drawn: one set in code, else the TerrainGround's on this object; nullptr without either.
    std::shared_ptr<const HeightField> Field() const;
    void SetHeightField(std::shared_ptr<const HeightField> field) { ownField = std::move(field); }
    // Where the field's corner sample sits in the object's space (the ground's own origin).
    Vec3 FieldOrigin() const;
    struct GroundPoint {
        Vec3 position;  // world space, on the surface
        Vec3 normal;    // world space, unit
    };
    // The drawn surface straight under (or over) a world point, when the point is over the terrain.
    std::optional<GroundPoint> GroundAt(const Vec3& world) const;

private:
    std::shared_ptr<const HeightField> ownField;
};

}  // namespace tusk
