// ModelPart: one primitive of a low-poly model — its shape, size, colour and shading.
//
// A model is an object tree of parts; the animation module moves the child transforms.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;

enum class PartShape { Box, Sphere, Cylinder, Cone, Capsule };
enum class PartShading { Flat, Smooth };

inline constexpr int kPartShapeCount = 5;
inline constexpr int kPartShadingCount = 2;

class ModelPart : public Component {
public:
    static void Describe(ComponentTypeBuilder<ModelPart>& type);

    PartShape shape = PartShape::Box;
    // Extent in the object's space: box edges; sphere, cylinder, cone and capsule diameters in X and Z
    // and the height in Y (cylinders, cones and capsules stand along Y, cones point up).
    Vec3 size{1, 1, 1};
    Vec3 offset{0, 0, 0};  // centre of the part in the object's space
    Color color{0.8f, 0.8f, 0.8f, 1};
    PartShading shading = PartShading::Flat;
};

}  // namespace tusk
