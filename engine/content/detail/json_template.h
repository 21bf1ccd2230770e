// JSON template: a template file (templates/<name>.json) that builds sleeping copies of its object tree.
#pragma once

#include <string>

#include "engine/core/template.h"

namespace tusk {

class BuildSession;
class ContentLibrary;
struct ContentDocument;

class JsonTemplate final : public Template {
public:
    JsonTemplate(const ContentLibrary& library, std::string name, const ContentDocument& document);

    const std::string& Name() const override { return name; }
    // On bad content the partial copy is deactivated and destroyed at the end of the frame.
    Result<GameObject*> Build(Scene& scene, GameObject* parent) const override;
    // Builds into `session` and runs its deferred steps, leaving the errors there (content checks).
    GameObject* BuildInto(BuildSession& session, Scene& scene, GameObject* parent) const;

    const ContentDocument& Document() const { return document; }

private:
    const ContentLibrary& library;
    std::string name;
    const ContentDocument& document;
};

}  // namespace tusk
