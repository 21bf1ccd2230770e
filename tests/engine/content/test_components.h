// Tiny components for the content tests: every field kind the codecs read, and bindable methods.
#pragma once

#include <string>
#include <vector>

#include "engine/content/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/time.h"

namespace tusk::test {

// Counts Awake calls of every test component, so a test can tell whether a build woke anything.
class Probe : public Component {
public:
    static int awakeCalls;

protected:
    void Awake() override { ++awakeCalls; }
};

// A binding target: methods without arguments and with a bool, an int and a string.
class Counter final : public Probe {
public:
    static void Describe(ComponentTypeBuilder<Counter>& type);
    void Increment() { ++count; }
    void SetOn(bool on) {
        lastToggle = on;
        ++count;
    }
    void Add(int amount) { count += amount; }
    void SetLabel(const std::string& text) { label = text; }

    int count = 0;
    bool lastToggle = false;
    std::string label;
};

// One field of each value and reference kind.
class Mover final : public Probe {
public:
    static void Describe(ComponentTypeBuilder<Mover>& type);

    int laps = 0;
    float speed = 1;
    double weight = 0;
    bool loop = false;
    std::string label;
    Vec2 size{0, 0};
    Vec3 offset{0, 0, 0};
    Vec4 extra{0, 0, 0, 0};
    Color tint;
    Quat facing{1, 0, 0, 0};
    std::vector<int> stops;
    std::vector<Ref<GameObject>> waypoints;
    Ref<GameObject> target;
    Ref<Counter> counter;
    const Template* spawn = nullptr;
    SleepTimeout sleep = SleepTimeout::SystemSetting;
};

// A button-like component whose events content binds to other components' methods.
class Clicker final : public Probe {
public:
    static void Describe(ComponentTypeBuilder<Clicker>& type);

    Event<> onClick;
    Event<bool> onToggle;
};

void RegisterTestComponents(ComponentRegistry& registry);

}  // namespace tusk::test
