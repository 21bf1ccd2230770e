// Noise terrain for benchmark worlds.
#include "bench/support/noise_ground.h"

#include "engine/core/engine.h"
#include "engine/physics/terrain_collider.h"

namespace tusk {

// Builds a height field from noise and hangs it on an object moved back by half its size, so field
// point (0, 0) lies at world (-size/2, -size/2). Collider and caller share the one field.
std::shared_ptr<HeightField> AddNoiseGround(Engine& engine, float size, int resolution, const HeightFieldNoise& noise) {
    GameObject& ground = *engine.CreateObject("ground");
    ground.GetTransform().SetPosition({-size / 2, 0, -size / 2});
    auto field = std::make_shared<HeightField>(HeightField::FromNoise({size, size}, resolution, noise));
    ground.AddComponent<TerrainCollider>()->SetHeightField(field);
    return field;
}

}  // namespace tusk
