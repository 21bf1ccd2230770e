// Render settings fields and look-up.
#include "engine/render/render_settings.h"

#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"

namespace tusk {

// Publishes the sky and fog fields to content by name, and finds the settings component in force
// by visiting the engine's objects.
void RenderSettings::Describe(ComponentTypeBuilder<RenderSettings>& type) {
    type.Field("skyLook", &RenderSettings::skyLook)
        .Field("fog", &RenderSettings::fog)
        .Field("fogFromSky", &RenderSettings::fogFromSky)
        .Field("fogColor", &RenderSettings::fogColor)
        .Field("fogStart", &RenderSettings::fogStart)
        .Field("fogEnd", &RenderSettings::fogEnd);
}

RenderSettings* RenderSettings::Find(Engine& engine) {
    RenderSettings* found = nullptr;
    engine.ForEachObject([&](GameObject& object) {
        // The callback cannot stop the visit, so after a match the remaining objects return at
        // once and the first one visited wins.
        if (found || !object.ActiveInHierarchy()) return;
        auto* settings = object.GetComponent<RenderSettings>();
        if (settings && settings->IsEnabled()) found = settings;
    });
    return found;
}

}  // namespace tusk
