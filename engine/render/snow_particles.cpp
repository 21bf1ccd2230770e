// Snow particle fields.
#include "engine/render/snow_particles.h"

#include "engine/content/field_codecs.h"

namespace tusk {

// Binds names to the members of SnowParticles through the type builder, so each can be set by
// name; their defaults stay in the class.
void SnowParticles::Describe(ComponentTypeBuilder<SnowParticles>& type) {
    type.Field("count", &SnowParticles::count)
        .Field("areaSize", &SnowParticles::areaSize)
        .Field("fallSpeed", &SnowParticles::fallSpeed)
        .Field("flakeSize", &SnowParticles::flakeSize)
        .Field("color", &SnowParticles::color);
}

}  // namespace tusk
