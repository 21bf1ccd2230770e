// Picture shelf: building each template asleep, capturing its model and throwing the copy away.
#include "engine/render/picture_shelf.h"

#include <fmt/format.h>

#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/render/model_pictures.h"
#include "engine/render/renderer.h"

namespace tusk {
namespace {

// Photographs templates by building each one for a moment. Describe exposes the template list and
// the child name to content; Awake builds a copy per template, picks the node to capture with the
// depth-first search here, hands it to the renderer's pictures and then destroys the copy. The
// destroy request comes last because the capture reads the copy itself.
const GameObject* FindChild(const GameObject& object, const std::string& name) {
    for (const auto& child : object.Children()) {
        if (child->name == name) return child.get();
        if (const GameObject* deeper = FindChild(*child, name)) return deeper;
    }
    return nullptr;
}

}  // namespace

void PictureShelf::Describe(ComponentTypeBuilder<PictureShelf>& type) {
    type.Field("templates", &PictureShelf::templates).Field("modelChild", &PictureShelf::modelChild);
}

void PictureShelf::Awake() {
    Renderer* renderer = GetEngine().GetSystem<Renderer>();
    if (!renderer) return;
    for (const Template* source : templates) {
        if (!source) continue;
        Result<GameObject*> copy = source->Build(GetGameObject().GetScene(), &GetGameObject());
        if (!copy) {
            log::Write(fmt::format("PictureShelf: template \"{}\" did not build: {}", source->Name(),
                                   copy.ErrorMessage()));
            // A template that fails to build costs only its own picture; the loop goes on.
            continue;
        }
        // FindChild looks below the root and never tests the root's own name.
        const GameObject* model = modelChild.empty() ? nullptr : FindChild(*copy.Value(), modelChild);
        renderer->Pictures().Add(source->Name(), model ? *model : *copy.Value());
        GetEngine().Destroy(copy.Value());
    }
}

}  // namespace tusk
