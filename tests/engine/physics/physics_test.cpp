// PhysicsTest: an engine on a manual clock with a physics world, helpers to place shapes, and a step count.
#include "tests/engine/physics/physics_test.h"

#include <memory>

namespace tusk::test {
namespace {

// Added after the physics world, so a step's trigger calls see the count of the steps before it.
class PhysicsStepCounter final : public EngineSystem {
public:
    void FixedStep(Engine&, float) override { ++count; }
    int count = 0;
};

}  // namespace

PhysicsTest::PhysicsTest() : physics(engine.AddSystem(std::make_unique<PhysicsWorld>())) {
    steps = &engine.AddSystem(std::make_unique<PhysicsStepCounter>()).count;
}

GameObject& PhysicsTest::Spawn(const std::string& name, const Vec3& position, GameObject* parent) {
    GameObject& object = *engine.CreateObject(name, parent);
    object.GetTransform().SetPosition(position);
    return object;
}

std::vector<Contact>& PhysicsTest::Record(GameObject& object) {
    std::vector<Contact>& log = contacts[object.name];
    object.AddComponent<ContactRecorder>(log, Steps());
    return log;
}

void PhysicsTest::Frames(int count, double realSeconds) {
    for (int i = 0; i < count; ++i) {
        clock.Advance(realSeconds);
        engine.Frame();
    }
}

}  // namespace tusk::test
