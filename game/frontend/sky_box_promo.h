// SkyBoxPromo: switches the scene's sky between a night and a day look on a fixed timetable.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;

// Night after 20.1 s, day again 4.4 s later, night for good 29.9 s after that (game seconds, so a
// paused game keeps its sky).
class SkyBoxPromo : public Component {
public:
    static void Describe(ComponentTypeBuilder<SkyBoxPromo>& type);

    // Names of the renderer's sky looks ("day", "night", ...).
    std::string daySkybox = "day";
    std::string nightSkybox = "night";

protected:
    void Start() override;

private:
    Routine Timetable();
    void SetSky(const std::string& look);
};

}  // namespace tusk
