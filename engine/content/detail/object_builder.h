// Object builder: turns object entries of a content file into sleeping objects with their components.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/content_value.h"
#include "engine/content/detail/build_session.h"

namespace tusk {

class Component;
class ContentLibrary;
class GameObject;
class JsonTemplate;
class Scene;
struct ComponentType;

class ObjectBuilder {
public:
    ObjectBuilder(const ContentLibrary& library, BuildSession& session, Scene& scene);

    // One object node (plain, or an instance of a template) and everything below it, asleep under `parent`.
    // Problems go to the session; the object is still made when it can be, so later checks go on.
    GameObject* Build(const ContentValue& node, GameObject* parent, BuildSession::Scope& scope,
                      std::string_view defaultName = "Object");
    // A copy of a template's root object whose ids live under `idPrefix`.
    GameObject* BuildTemplate(const JsonTemplate& source, GameObject* parent, std::string idPrefix);

private:
    // `prefix` receives the id prefix of the copy's own ids.
    GameObject* Instantiate(const ContentValue& node, GameObject* parent, BuildSession::Scope& scope,
                            std::string& prefix);
    // Changes objects deep inside an instance's copy, found by the template's ids.
    void ApplyOverrides(const ContentValue& list, const std::string& innerPrefix, BuildSession::Scope& scope);
    void DeclareId(const ContentValue& node, GameObject& object, BuildSession::Scope& scope);
    void ApplyHeader(GameObject& object, const ContentValue& node, BuildSession::Scope& scope);
    void ApplyComponents(GameObject& object, const ContentValue& list, BuildSession::Scope& scope,
                         bool mergeIntoExisting);
    void ApplyComponent(GameObject& object, const ContentValue& node, BuildSession::Scope& scope,
                        bool mergeIntoExisting);
    void ApplyFields(Component& component, const ComponentType& type, const ContentValue& node,
                     BuildSession::Scope& scope);
    void BuildChildren(GameObject& object, const ContentValue& list, BuildSession::Scope& scope);

    const ContentLibrary& library;
    BuildSession& session;
    Scene& scene;
    std::vector<const JsonTemplate*> expanding;  // templates being built, innermost last (cycle guard)
};

}  // namespace tusk
