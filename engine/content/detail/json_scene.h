// JSON scene: a scene file (scenes/*.json) and how it fills a fresh scene.
#pragma once

#include <string>

#include "engine/core/result.h"

namespace tusk {

class BuildSession;
class ContentLibrary;
class Scene;
struct ContentDocument;

class JsonScene {
public:
    JsonScene(const ContentLibrary& library, std::string name, int buildIndex, const ContentDocument& document);

    const std::string& Name() const { return name; }
    int BuildIndex() const { return buildIndex; }
    // Fills `scene` with sleeping objects; on any error the caller drops the scene (see SceneBuilder).
    Result<void> Build(Scene& scene) const;
    // Same, leaving the errors in `session` (content checks).
    void BuildInto(BuildSession& session, Scene& scene) const;

private:
    const ContentLibrary& library;
    std::string name;
    int buildIndex;
    const ContentDocument& document;
};

}  // namespace tusk
