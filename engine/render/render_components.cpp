// Render component registration.
#include "engine/render/render_components.h"

#include "engine/content/component_registry.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/model_part.h"
#include "engine/render/picture_shelf.h"
#include "engine/render/render_settings.h"
#include "engine/render/snow_particles.h"
#include "engine/render/terrain_renderer.h"

namespace tusk {

// Ties the name of each render component, as content spells it, to its class and to the Describe
// function that lists its fields. Registering a type does not make it drawn: Gatherer::Take picks
// components by exact type, so a new kind that the frame must collect needs a branch there too.
void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Add<Camera>("Camera", &Camera::Describe);
    registry.Add<Light>("Light", &Light::Describe);
    registry.Add<RenderSettings>("RenderSettings", &RenderSettings::Describe);
    registry.Add<ModelPart>("ModelPart", &ModelPart::Describe);
    registry.Add<TerrainRenderer>("TerrainRenderer", &TerrainRenderer::Describe);
    registry.Add<SnowParticles>("SnowParticles", &SnowParticles::Describe);
    registry.Add<BlobShadow>("BlobShadow", &BlobShadow::Describe);
    registry.Add<PictureShelf>("PictureShelf", &PictureShelf::Describe);
}

}  // namespace tusk
