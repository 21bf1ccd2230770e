// A square of noise terrain centred on the origin, for benchmark worlds.
#pragma once

#include <memory>

#include "engine/terrain/height_field.h"

namespace tusk {

class Engine;

// Adds an object with a TerrainCollider over `size` × `size` metres around the origin; returns its field.
std::shared_ptr<HeightField> AddNoiseGround(Engine& engine, float size, int resolution, const HeightFieldNoise& noise);

}  // namespace tusk
