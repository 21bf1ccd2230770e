// PlaneScript: the landscape look by level group.
#include "game/cinematics/plane_script.h"

#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"
#include "engine/render/model_part.h"
#include "engine/store/progress_store.h"
#include "game/progress/progress_keys.h"

namespace tusk {
namespace {

// Reads the selected level once at start and reduces it to a look number, which then picks the
// surface colour, the show flag and the prop list alike. Colour and props are handled apart, so a
// piece without a model part can still show its props.
constexpr int kLastDressedLevel = 6;
enum Look { kJungle = 0, kSnow = 1, kDesert = 2 };

void ShowAll(const std::vector<Ref<GameObject>>& props) {
    for (const Ref<GameObject>& prop : props) SetActive(prop, true);
}

}  // namespace

void PlaneScript::Describe(ComponentTypeBuilder<PlaneScript>& type) {
    type.Field("materials", &PlaneScript::materials)
        .Field("isTrue", &PlaneScript::isTrue)
        .Field("isTrue2", &PlaneScript::isTrue2)
        .Field("isTrue3", &PlaneScript::isTrue3)
        .Field("forSnow", &PlaneScript::forSnow)
        .Field("forDesert", &PlaneScript::forDesert)
        .Field("forJungle", &PlaneScript::forJungle);
}

void PlaneScript::Start() {
    const int level = GameProgress(GetEngine()).GetInt(progress_key::kJeepLevelSelected);
    if (level < 0 || level > kLastDressedLevel) return;
    // The looks repeat every three levels: 4 % 3 is 1 (snow), 6 % 3 is 0 (jungle again). The range
    // check above rules out a negative remainder, which could not index the arrays below.
    const int look = level % 3;
    if (ModelPart* surface = GetGameObject().GetComponent<ModelPart>(); surface && look < static_cast<int>(materials.size()))
        surface->color = materials[look];
    // Both arrays must keep the order of Look, which is not that of the flag names: the jungle's
    // isTrue3 comes first.
    const bool show[] = {isTrue3, isTrue, isTrue2};
    const std::vector<Ref<GameObject>>* props[] = {&forJungle, &forSnow, &forDesert};
    if (show[look]) ShowAll(*props[look]);
}

}  // namespace tusk
