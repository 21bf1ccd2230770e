// Model part fields.
#include "engine/render/model_part.h"

#include "engine/content/field_codecs.h"

namespace tusk {

// Pairs the shape and shading enumerators with text names and registers the part's fields with the
// type builder. Both specializations stand ahead of Describe, since C++ wants them declared before
// a use would instantiate the primary template.
template <>
struct FieldCodec<PartShape> : EnumCodec<PartShape> {
    // A new shape needs a row here and a higher kPartShapeCount, which sizes the mesh tables.
    static constexpr EnumName<PartShape> names[] = {{"Box", PartShape::Box},
                                                    {"Sphere", PartShape::Sphere},
                                                    {"Cylinder", PartShape::Cylinder},
                                                    {"Cone", PartShape::Cone},
                                                    {"Capsule", PartShape::Capsule}};
};

template <>
struct FieldCodec<PartShading> : EnumCodec<PartShading> {
    static constexpr EnumName<PartShading> names[] = {{"Flat", PartShading::Flat}, {"Smooth", PartShading::Smooth}};
};

void ModelPart::Describe(ComponentTypeBuilder<ModelPart>& type) {
    type.Field("shape", &ModelPart::shape)
        .Field("size", &ModelPart::size)
        .Field("offset", &ModelPart::offset)
        .Field("color", &ModelPart::color)
        .Field("shading", &ModelPart::shading);
}

}  // namespace tusk
