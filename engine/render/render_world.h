// RenderWorld: what one frame draws, gathered in a single walk over the active objects.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/model_part.h"

namespace tusk {

class Camera;
class Engine;
class Light;
class RenderSettings;
class SnowParticles;
class TerrainRenderer;

// Where one model part lies and how it is coloured: the part stream bakes its unit mesh with this.
struct PartInstance {
    Mat4 model;  // the object's world matrix with the part's offset and size
    // Columns of the normal matrix; normal0.w carries the capsule's hemisphere shift.
    Vec4 normal0, normal1, normal2;
    Vec4 color;
};

// A part as gathered: its instance data, the sphere around it for culling, and its mesh.
struct PartDraw {
    PartInstance instance;
    Vec3 center;
    float radius;
    PartShape shape;
    PartShading shading;
};

struct ShadowInstance {
    Vec3 center;  // on the ground
    Vec3 normal;  // of the ground there
    float radius;
    float opacity;
};

struct RenderWorld {
    Camera* camera = nullptr;
    Light* light = nullptr;
    RenderSettings* settings = nullptr;
    std::vector<PartDraw> parts;
    std::vector<TerrainRenderer*> terrains;
    std::vector<SnowParticles*> snow;
    std::vector<ShadowInstance> shadows;

    void Clear();
};

// Refills `world` (keeping its capacity) from the survivors and the active scene.
void GatherRenderWorld(Engine& engine, RenderWorld& world);

// A part on an object with this world matrix.
PartDraw MakePartDraw(const ModelPart& part, const Mat4& objectToWorld);

}  // namespace tusk
