// AnalyticsInit: the start-up of the analytics service, in the game's first scene.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;

// At start it asks the analytics service to check (and repair) what it needs, in the background;
// a failed check writes one error line with the status's name and the game logs events all the same.
// The check runs once per launch: a copy made while the first one lives (its scene opened again) skips it.
class AnalyticsInit : public Component {
public:
    static void Describe(ComponentTypeBuilder<AnalyticsInit>&) {}

    static Ref<AnalyticsInit> instance;

protected:
    void Start() override;
};

}  // namespace tusk
