// Test components: their content fields and methods.
#include "tests/engine/content/test_components.h"

#include "engine/content/field_codecs.h"

namespace tusk::test {

// The Probe subclasses share this one static counter, and it lasts for the whole process. A test
// that compares it with an exact number needs it to be zero when the test starts.
int Probe::awakeCalls = 0;

// Only count can be set from content. The fields lastToggle and label change just through the
// bindable methods.
void Counter::Describe(ComponentTypeBuilder<Counter>& type) {
    type.Field("count", &Counter::count).Method("Increment", &Counter::Increment).Method("SetOn", &Counter::SetOn)
        .Method("Add", &Counter::Add)
        .Method("SetLabel", &Counter::SetLabel);
}

// The names given here are the JSON keys, so renaming one means changing the tests' content too.
void Mover::Describe(ComponentTypeBuilder<Mover>& type) {
    type.Field("laps", &Mover::laps)
        .Field("speed", &Mover::speed)
        .Field("weight", &Mover::weight)
        .Field("loop", &Mover::loop)
        .Field("label", &Mover::label)
        .Field("size", &Mover::size)
        .Field("offset", &Mover::offset)
        .Field("extra", &Mover::extra)
        .Field("tint", &Mover::tint)
        .Field("facing", &Mover::facing)
        .Field("stops", &Mover::stops)
        .Field("waypoints", &Mover::waypoints)
        .Field("target", &Mover::target)
        .Field("counter", &Mover::counter)
        .Field("spawn", &Mover::spawn)
        .Field("sleep", &Mover::sleep);
}

// Events are registered as fields like plain values, and their JSON is a list of bindings.
void Clicker::Describe(ComponentTypeBuilder<Clicker>& type) {
    type.Field("onClick", &Clicker::onClick).Field("onToggle", &Clicker::onToggle);
}

// These names are what "type" holds in JSON.
void RegisterTestComponents(ComponentRegistry& registry) {
    registry.Add<Counter>("Counter", &Counter::Describe);
    registry.Add<Mover>("Mover", &Mover::Describe);
    registry.Add<Clicker>("Clicker", &Clicker::Describe);
}

}  // namespace tusk::test
