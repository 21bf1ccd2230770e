// Component registry: look-ups by name, by class and by live component.
#include "engine/content/component_registry.h"

#include <algorithm>

namespace tusk {

// Answers look-ups over the registered component types, giving nullptr when nothing matches. Types
// are found by name or by C++ class; both maps lead to the same ComponentType, which the name map
// owns, so results stay valid only as long as the registry. Fields and methods are searched in the
// order they were described, and the first match wins.
const ComponentType::FieldInfo* ComponentType::FindField(std::string_view fieldName) const {
    for (const FieldInfo& field : fields)
        if (field.name == fieldName) return &field;
    return nullptr;
}

const ComponentType::MethodInfo* ComponentType::FindMethod(std::string_view methodName) const {
    for (const MethodInfo& method : methods)
        if (method.name == methodName) return &method;
    return nullptr;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto found = byName.find(std::string(name));
    return found == byName.end() ? nullptr : found->second.get();
}

const ComponentType* ComponentRegistry::TypeOf(const Component& component) const {
    // For a polymorphic class, typeid of a reference gives the object's actual class.
    return FindByClass(typeid(component));
}

const ComponentType* ComponentRegistry::FindByClass(std::type_index type) const {
    auto found = byClass.find(type);
    return found == byClass.end() ? nullptr : found->second;
}

std::vector<std::string> ComponentRegistry::TypeNames() const {
    std::vector<std::string> names;
    names.reserve(byName.size());
    for (const auto& [name, type] : byName) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace tusk
