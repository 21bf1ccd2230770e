// JSON scene: the scene file's objects, built asleep, then its references resolved.
#include "engine/content/json_scene.h"

#include "engine/content/build_session.h"
#include "engine/content/content_document.h"
#include "engine/content/field_codecs.h"
#include "engine/content/object_builder.h"

namespace tusk {

JsonScene::JsonScene(const ContentLibrary& library, std::string name, int buildIndex, const ContentDocument& document)
    : library(library), name(std::move(name)), buildIndex(buildIndex), document(document) {}

Result<void> JsonScene::Build(Scene& scene) const {
    BuildSession session(library);
    BuildInto(session, scene);
    return session.Outcome();
}

void JsonScene::BuildInto(BuildSession& session, Scene& scene) const {
    BuildSession::Scope& scope = session.OpenScope(document.file, "");
    CheckKnownKeys(document.json, "", {"scene", "buildIndex", "objects"}, scope);
    auto objects = document.json.find("objects");
    if (objects != document.json.end()) {
        if (objects->is_array()) {
            ObjectBuilder builder(library, session, scene);
            for (size_t i = 0; i < objects->size(); ++i) {
                builder.Build((*objects)[i], PointerChild("/objects", i), nullptr, scope);
            }
        } else {
            FailExpected(scope, "/objects", "an array of objects", *objects);
        }
    }
    session.RunDeferred();
}

}  // namespace tusk
