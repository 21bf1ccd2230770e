// Light fields.
#include "engine/render/light.h"

#include "engine/content/field_codecs.h"

namespace tusk {

// Registers the light's three fields with the type builder, each name paired with a member
// pointer.
void Light::Describe(ComponentTypeBuilder<Light>& type) {
    type.Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("ambientColor", &Light::ambientColor);
}

}  // namespace tusk
