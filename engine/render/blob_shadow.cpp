// Blob shadow fields.
#include "engine/render/blob_shadow.h"

#include "engine/content/field_codecs.h"

namespace tusk {

// Gives the type builder each shadow setting's name with its member, so that content can address
// them by name.
void BlobShadow::Describe(ComponentTypeBuilder<BlobShadow>& type) {
    type.Field("radius", &BlobShadow::radius)
        .Field("opacity", &BlobShadow::opacity)
        .Field("groundHeight", &BlobShadow::groundHeight);
}

}  // namespace tusk
