// TerrainCollider: ground shaped by a HeightField whose corner sits at the collider's centre.
//
// The field comes from content — `size` (x, z metres), `resolution` (samples per side) and either explicit
// `heights` (resolution² values, rows of constant z) or the noise recipe `seed`, `amplitude`, `octaves`,
// `wavelength` (flat when the amplitude is 0) — or from code through SetHeightField. Whoever draws the
// terrain reads the same field with GetHeightField, so what is seen is what is hit.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/height_field.h"

namespace tusk {

class TerrainCollider : public Collider {
public:
    static void Describe(ComponentTypeBuilder<TerrainCollider>& type);

    // Built from the content fields on first use.
    std::shared_ptr<const HeightField> GetHeightField() const;
    void SetHeightField(std::shared_ptr<const HeightField> field);

    ColliderShape Shape(const Vec3& lossyScale) const override;
    bool CanDriveBody() const override { return false; }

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
