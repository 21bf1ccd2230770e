// RenderSettings: the scene's sky look and fog. Game code switches the look at run time (skyLook = "dusk").
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tusk {

class Engine;
template <class C>
class ComponentTypeBuilder;

class RenderSettings : public Component {
public:
    static void Describe(ComponentTypeBuilder<RenderSettings>& type);
    // The first active, enabled one in the survivors or the active scene; or nullptr.
    static RenderSettings* Find(Engine& engine);

    // A sky look by name: "day", "dusk", "night", "snow", "desert", "jungle" (SkyLookNames()).
    std::string skyLook = "day";
    bool fog = true;
    // Fog takes the horizon colour of the look unless a colour of its own is given.
    bool fogFromSky = true;
    Color fogColor{0.8f, 0.85f, 0.9f, 1};
    float fogStart = 60;  // metres from the camera where fog begins
    float fogEnd = 320;   // where it hides everything
};

}  // namespace tusk
