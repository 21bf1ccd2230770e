// PhysicsTest: an engine on a manual clock with a physics world, helpers to place shapes, a step count,
// and a log of the trigger calls each recorded object gets.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "tests/engine/physics/contact_recorder.h"

namespace tusk::test {

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest();

    GameObject& Spawn(const std::string& name, const Vec3& position, GameObject* parent = nullptr);
    // Runs `count` frames of `realSeconds` each; physics steps as the engine's fixed step decides.
    void Frames(int count, double realSeconds = 1.0 / 60.0);
    // Physics steps run so far.
    const int& Steps() const { return *steps; }
    // From now on the trigger calls `object` gets go to contacts[its name], which this returns.
    std::vector<Contact>& Record(GameObject& object);

    // Before the engine: calls come up to the engine's teardown.
    std::map<std::string, std::vector<Contact>> contacts;
    ManualClock clock;
    Engine engine{clock};
    PhysicsWorld& physics;

private:
    const int* steps;
};

}  // namespace tusk::test
