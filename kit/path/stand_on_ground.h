// StandOnGround: puts its object on the terrain below when it starts, and keeps a walker there.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace tusk {

template <class T>
class ComponentTypeBuilder;
class Collider;
class PhysicsWorld;
class TerrainGround;

// For things placed over ground that may change shape: heights written into content by hand or by a
// tool go stale with the terrain, this does not. Once, at start, a probe looks straight down from
// `probeHeight` metres above the object and takes the first terrain it meets, passing through props and
// bodies; the object is set `heightAboveGround` above it. With nothing under it, it keeps its height.
//
// With `followGround` the object stays on that terrain as it moves (a walker whose path was keyed over
// the old ground): after each frame's movement its height is read from the terrain's own height field,
// which costs no further probes. With `eachChild` the object itself stays and every direct child is put
// on the ground instead: one marker on a group of props.
class StandOnGround : public Component {
public:
    static void Describe(ComponentTypeBuilder<StandOnGround>& type);

    float heightAboveGround = 0;  // metres from the ground up to the origin
    float probeHeight = 200;      // metres above the object where its probe starts
    bool followGround = false;
    bool eachChild = false;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    // The terrain met first under `point`, and the height of its surface there.
    Collider* Probe(const PhysicsWorld& world, const Vec3& point, float& groundHeight) const;
    void Drop(const PhysicsWorld& world, Transform& transform);

    Ref<Collider> ground;  // what the object was put on: a collider that is a TerrainGround
};

}  // namespace tusk
