// Lets navigation meshes walk on physics terrain: the same height field the player stands on.
#pragma once

namespace tusk {

class GameObject;
class NavGeometry;

// A NavSystem geometry source: the triangles of the object's TerrainGround, in world space.
bool AddTerrainTriangles(const GameObject& object, bool walkable, NavGeometry& out);

}  // namespace tusk
