// Registration of the render module's component types for content.
#pragma once

namespace tusk {

class ComponentRegistry;

// Camera, Light, RenderSettings, ModelPart, TerrainRenderer, SnowParticles, BlobShadow.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace tusk
