// JSON scene: the scene file's objects, built asleep, then its references resolved.
#include "engine/content/detail/json_scene.h"

#include "engine/content/detail/build_session.h"
#include "engine/content/detail/content_document.h"
#include "engine/content/detail/object_builder.h"
#include "engine/content/field_codecs.h"

namespace tusk {

JsonScene::JsonScene(const ContentLibrary& library, std::string name, int buildIndex, const ContentDocument& document)
    : library(library), name(std::move(name)), buildIndex(buildIndex), document(document) {}

// Gives the build a session of its own and returns that session's outcome. A reported problem does
// not stop the build, and nothing here destroys the objects already made, so after an error
// `scene` can hold part of the content.
Result<void> JsonScene::Build(Scene& scene) const {
    BuildSession session(library);
    BuildInto(session, scene);
    return session.Outcome();
}

void JsonScene::BuildInto(BuildSession& session, Scene& scene) const {
    // The empty prefix leaves this file's ids as written; only ids inside template instances get a
    // longer one.
    BuildSession::Scope& scope = session.OpenScope(document.file, "");
    const ContentValue root = document.Root();
    CheckKnownKeys(root, {"scene", "buildIndex", "objects"}, scope);
    if (const ContentValue objects = root.Find("objects")) {
        if (objects.IsArray()) {
            ObjectBuilder builder(library, session, scene);
            // A null parent makes each entry a root object. The returned pointer can be dropped
            // because a bad entry has already been reported to `scope`.
            for (const ContentValue object : objects.Elements()) builder.Build(object, nullptr, scope);
        } else {
            FailExpected(scope, "an array of objects", objects);
        }
    }
    // Must come after the whole loop: an object may refer to one listed later in the file.
    session.RunDeferred();
}

}  // namespace tusk
