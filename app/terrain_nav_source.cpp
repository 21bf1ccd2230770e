// Terrain triangles for navigation, split along the height field's own diagonal.
#include "app/terrain_nav_source.h"

#include "engine/core/game_object.h"
#include "engine/nav/nav_geometry.h"
#include "engine/terrain/height_field.h"
#include "engine/terrain/terrain_ground.h"

namespace tusk {

bool AddTerrainTriangles(const GameObject& object, bool walkable, NavGeometry& out) {
    const TerrainGround* terrain = object.GetComponent<TerrainGround>();
    if (!terrain) return false;
    const std::shared_ptr<const HeightField> field = terrain->GetHeightField();
    if (!field || field->Resolution() < 2) return false;

    const Mat4 toWorld = object.GetTransform().LocalToWorld();
    const Vec3 offset = terrain->FieldOrigin();
    auto world = [&](int x, int z) { return Vec3(toWorld * Vec4(field->Vertex(x, z) + offset, 1)); };
    const int cells = field->Resolution() - 1;
    for (int z = 0; z < cells; ++z) {
        for (int x = 0; x < cells; ++x) {
            // Each cell splits along the diagonal from (x+1, z) to (x, z+1), as the height field does.
            out.AddTriangle(world(x, z), world(x, z + 1), world(x + 1, z), walkable);
            out.AddTriangle(world(x + 1, z), world(x, z + 1), world(x + 1, z + 1), walkable);
        }
    }
    return true;
}

}  // namespace tusk
