// TerrainGround: the heights a terrain component holds, built from its content fields or set in code.
//
// The field comes from content — `size` (x, z metres), `resolution` (samples per side) and either explicit
// `heights` (resolution² values, rows of constant z) or the noise recipe `seed`, `amplitude`, `octaves`,
// `wavelength` (flat when the amplitude is 0) — or from code through SetHeightField. The component that
// collides with the ground carries it; whoever draws it, walks on it or finds paths over it reads the same
// field through this interface (GetComponent<TerrainGround>), so what is seen is what is hit.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/terrain/height_field.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;

class TerrainGround {
public:
    // Built from the content fields on first use.
    std::shared_ptr<const HeightField> GetHeightField() const;
    void SetHeightField(std::shared_ptr<const HeightField> field);
    // Where the field's corner sample sits in the object's space.
    virtual Vec3 FieldOrigin() const = 0;

protected:
    ~TerrainGround() = default;

    // The content fields of the heights, for the owning component type's Describe.
    template <class C>
    static void DescribeGround(ComponentTypeBuilder<C>& type) {
        type.template Field<Vec2>("size", &TerrainGround::size)
            .template Field<int>("resolution", &TerrainGround::resolution)
            .template Field<std::vector<float>>("heights", &TerrainGround::heights)
            .template Field<int>("seed", &TerrainGround::seed)
            .template Field<float>("amplitude", &TerrainGround::amplitude)
            .template Field<int>("octaves", &TerrainGround::octaves)
            .template Field<float>("wavelength", &TerrainGround::wavelength);
    }
    // The name the log gives the terrain when its content fields do not fit together.
    virtual std::string_view GroundName() const = 0;
    // Called after SetHeightField replaced the field.
    virtual void HeightFieldChanged() {}

private:
    HeightField BuildFromFields() const;

    Vec2 size{100, 100};
    int resolution = 65;
    std::vector<float> heights;
    int seed = 0;
    float amplitude = 0;
    int octaves = 4;
    float wavelength = 64;
    mutable std::shared_ptr<const HeightField> field;
};

}  // namespace tusk
