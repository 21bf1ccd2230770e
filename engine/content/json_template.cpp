// JSON template: building a copy, and dropping it again when its content is bad.
#include "engine/content/detail/json_template.h"

#include "engine/content/detail/build_session.h"
#include "engine/content/detail/object_builder.h"
#include "engine/core/engine.h"

namespace tusk {

JsonTemplate::JsonTemplate(const ContentLibrary& library, std::string name, const ContentDocument& document)
    : library(library), name(std::move(name)), document(document) {}

Result<GameObject*> JsonTemplate::Build(Scene& scene, GameObject* parent) const {
    BuildSession session(library);
    GameObject* root = BuildInto(session, scene, parent);
    if (root && !session.Failed()) return root;
    if (root) {
        // Asleep, so no callbacks run; inactive, so look-ups skip it until it is gone.
        root->SetActive(false);
        root->GetEngine().Destroy(root);
    }
    Result<void> outcome = session.Outcome();
    return Error{outcome ? "the template built nothing" : outcome.ErrorMessage()};
}

GameObject* JsonTemplate::BuildInto(BuildSession& session, Scene& scene, GameObject* parent) const {
    GameObject* root = ObjectBuilder(library, session, scene).BuildTemplate(*this, parent, "");
    session.RunDeferred();
    return root;
}

}  // namespace tusk
