// SkyBoxPromo: the sky timetable.
#include "game/frontend/sky_box_promo.h"

#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/render_settings.h"
#include "engine/render/sky_look.h"

namespace tusk {

void SkyBoxPromo::Describe(ComponentTypeBuilder<SkyBoxPromo>& type) {
    type.Field("daySkybox", &SkyBoxPromo::daySkybox).Field("nightSkybox", &SkyBoxPromo::nightSkybox);
}

void SkyBoxPromo::Start() { StartRoutine(Timetable()); }

Routine SkyBoxPromo::Timetable() {
    co_await WaitForSeconds{20.1f};
    SetSky(nightSkybox);
    co_await WaitForSeconds{4.4f};
    SetSky(daySkybox);
    co_await WaitForSeconds{29.9f};
    SetSky(nightSkybox);
}

void SkyBoxPromo::SetSky(const std::string& look) {
    // A misspelt look would otherwise fall back to the renderer's default without a word.
    if (!FindSkyLook(look)) {
        log::Write("SkyBoxPromo: no sky look is called \"" + look + "\"");
        return;
    }
    if (RenderSettings* settings = RenderSettings::Find(GetEngine())) settings->skyLook = look;
}

}  // namespace tusk
