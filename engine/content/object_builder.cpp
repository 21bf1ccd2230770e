// Object builder: object entries, template instances, components and their fields.
#include "engine/content/object_builder.h"

#include <algorithm>

#include "engine/content/content_document.h"
#include "engine/content/content_library.h"
#include "engine/content/content_messages.h"
#include "engine/content/field_codecs.h"
#include "engine/content/json_template.h"
#include "engine/core/scene.h"

namespace tusk {
namespace {

using nlohmann::json;

constexpr std::string_view kObjectShape =
    "an object {\"name\": ..., \"components\": [...], \"children\": [...]} or an instance {\"template\": ...}";
constexpr std::string_view kComponentShape = "a component {\"type\": TypeName, <field>: <value>, ...}";

std::string UnknownFieldMessage(const ComponentType& type, const std::string& key) {
    std::vector<std::string> known;
    for (const auto& field : type.fields) known.push_back(field.name);
    known.push_back("enabled");
    return "unknown field \"" + key + "\" of " + type.name + SpellingHint(key, known) +
           " (known fields: " + JoinNames(known) + ")";
}

}  // namespace

ObjectBuilder::ObjectBuilder(const ContentLibrary& library, BuildSession& session, Scene& scene)
    : library(library), session(session), scene(scene) {}

GameObject* ObjectBuilder::Build(const json& node, const std::string& pointer, GameObject* parent,
                                 BuildSession::Scope& scope, std::string_view defaultName) {
    if (!node.is_object()) {
        FailExpected(scope, pointer, kObjectShape, node);
        return nullptr;
    }
    CheckKnownKeys(
        node, pointer,
        {"id", "template", "name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children",
         "overrides"},
        scope);
    const bool instance = node.contains("template");
    std::string innerPrefix;
    GameObject* object = instance ? Instantiate(node, pointer, parent, scope, innerPrefix) : nullptr;
    const bool built = object != nullptr;
    // A broken instance still gets a stand-in, so references to its id do not fail a second time.
    if (!object) object = scene.CreateSleepingObject(std::string(defaultName), parent);

    DeclareId(node, pointer, *object, scope);
    ApplyHeader(*object, node, pointer, scope);
    // On an instance, a listed component type the copy already has is changed rather than added again.
    if (auto list = node.find("components"); list != node.end()) {
        ApplyComponents(*object, *list, PointerChild(pointer, "components"), scope, instance);
    }
    if (auto list = node.find("children"); list != node.end()) {
        BuildChildren(*object, *list, PointerChild(pointer, "children"), scope);
    }
    if (auto list = node.find("overrides"); list != node.end()) {
        const std::string overridesPointer = PointerChild(pointer, "overrides");
        if (!instance) scope.Fail(overridesPointer, "\"overrides\" belong to an instance (expected a \"template\" too)");
        else if (built) ApplyOverrides(*list, overridesPointer, innerPrefix, scope);
    }
    return object;
}

GameObject* ObjectBuilder::BuildTemplate(const JsonTemplate& source, GameObject* parent, std::string idPrefix) {
    const ContentDocument& document = source.Document();
    BuildSession::Scope& scope = session.OpenScope(document.file, std::move(idPrefix));
    CheckKnownKeys(document.json, "", {"template", "root"}, scope);
    auto root = document.json.find("root");
    if (root == document.json.end()) {
        scope.Fail("", "missing \"root\" (expected the template's root object)");
        return nullptr;
    }
    expanding.push_back(&source);
    GameObject* built = Build(*root, "/root", parent, scope, source.Name());
    expanding.pop_back();
    return built;
}

GameObject* ObjectBuilder::Instantiate(const json& node, const std::string& pointer, GameObject* parent,
                                       BuildSession::Scope& scope, std::string& prefix) {
    const std::string templatePointer = PointerChild(pointer, "template");
    std::string name;
    if (!FieldCodec<std::string>::Read(*node.find("template"), name, scope, templatePointer)) return nullptr;
    const JsonTemplate* source = library.FindJsonTemplate(name);
    if (!source) {
        scope.Fail(templatePointer, UnknownTemplateMessage(name));
        return nullptr;
    }
    if (std::find(expanding.begin(), expanding.end(), source) != expanding.end()) {
        scope.Fail(
            templatePointer,
            "template \"" + name + "\" would contain a copy of itself (expected templates that do not nest in a loop)");
        return nullptr;
    }
    auto id = node.find("id");
    prefix = id != node.end() && id->is_string() ? scope.IdPrefix() + id->get<std::string>() + "/"
                                                 : session.AnonymousPrefix();
    return BuildTemplate(*source, parent, prefix);
}

void ObjectBuilder::ApplyOverrides(const json& list, const std::string& pointer, const std::string& innerPrefix,
                                   BuildSession::Scope& scope) {
    if (!list.is_array()) {
        FailExpected(scope, pointer, "an array of overrides {\"target\": id inside the template, ...}", list);
        return;
    }
    // Targets are the template's own ids; every value of an override is read as this file's, like the
    // instance's own components.
    BuildSession::Scope& inner = session.OpenScope(scope.File(), innerPrefix);
    for (size_t i = 0; i < list.size(); ++i) {
        const json& entry = list[i];
        const std::string entryPointer = PointerChild(pointer, i);
        if (!entry.is_object()) {
            FailExpected(scope, entryPointer, "an override {\"target\": id inside the template, ...}", entry);
            continue;
        }
        CheckKnownKeys(entry, entryPointer,
                       {"target", "name", "tag", "layer", "active", "position", "rotation", "scale", "components",
                        "children"},
                       scope);
        std::string target;
        const std::string targetPointer = PointerChild(entryPointer, "target");
        auto targetKey = entry.find("target");
        if (targetKey == entry.end()) {
            scope.Fail(entryPointer, "missing \"target\" (expected the id of an object inside the template)");
            continue;
        }
        if (!FieldCodec<std::string>::Read(*targetKey, target, scope, targetPointer)) continue;
        GameObject* object = inner.FindObject(target);
        if (!object) {
            scope.Fail(targetPointer, "no object inside the template has the id \"" + target + "\"");
            continue;
        }
        ApplyHeader(*object, entry, entryPointer, scope);
        if (auto components = entry.find("components"); components != entry.end())
            ApplyComponents(*object, *components, PointerChild(entryPointer, "components"), scope, true);
        if (auto children = entry.find("children"); children != entry.end())
            BuildChildren(*object, *children, PointerChild(entryPointer, "children"), scope);
    }
}

void ObjectBuilder::DeclareId(const json& node, const std::string& pointer, GameObject& object,
                              BuildSession::Scope& scope) {
    auto id = node.find("id");
    if (id == node.end()) return;
    const std::string idPointer = PointerChild(pointer, "id");
    if (!id->is_string() || id->get_ref<const std::string&>().empty() ||
        id->get_ref<const std::string&>().find('/') != std::string::npos) {
        FailExpected(scope, idPointer, "an id: a non-empty string without \"/\"", *id);
        return;
    }
    scope.Declare(id->get<std::string>(), object, idPointer);
}

void ObjectBuilder::ApplyHeader(GameObject& object, const json& node, const std::string& pointer,
                                BuildSession::Scope& scope) {
    ReadOptionalKey(node, "name", object.name, pointer, scope);
    ReadOptionalKey(node, "tag", object.tag, pointer, scope);
    int layer = object.layer;
    if (ReadOptionalKey(node, "layer", layer, pointer, scope)) {
        if (layer >= 0 && layer <= 31) {
            object.layer = layer;
        } else {
            FailExpected(scope, PointerChild(pointer, "layer"), "a layer from 0 to 31", *node.find("layer"));
        }
    }
    bool active = object.ActiveSelf();
    if (ReadOptionalKey(node, "active", active, pointer, scope)) object.SetActive(active);

    Transform& transform = object.GetTransform();
    Vec3 position = transform.LocalPosition();
    if (ReadOptionalKey(node, "position", position, pointer, scope)) transform.SetLocalPosition(position);
    Quat rotation = transform.LocalRotation();
    if (ReadOptionalKey(node, "rotation", rotation, pointer, scope)) transform.SetLocalRotation(rotation);
    Vec3 scale = transform.LocalScale();
    if (ReadOptionalKey(node, "scale", scale, pointer, scope)) transform.SetLocalScale(scale);
}

void ObjectBuilder::ApplyComponents(GameObject& object, const json& list, const std::string& pointer,
                                    BuildSession::Scope& scope, bool mergeIntoExisting) {
    if (!list.is_array()) {
        FailExpected(scope, pointer, "an array of components", list);
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        ApplyComponent(object, list[i], PointerChild(pointer, i), scope, mergeIntoExisting);
    }
}

void ObjectBuilder::ApplyComponent(GameObject& object, const json& node, const std::string& pointer,
                                   BuildSession::Scope& scope, bool mergeIntoExisting) {
    if (!node.is_object()) {
        FailExpected(scope, pointer, kComponentShape, node);
        return;
    }
    auto typeName = node.find("type");
    if (typeName == node.end()) {
        scope.Fail(pointer, "missing \"type\" (expected " + std::string(kComponentShape) + ")");
        return;
    }
    const std::string typePointer = PointerChild(pointer, "type");
    if (!typeName->is_string()) {
        FailExpected(scope, typePointer, "a component type name", *typeName);
        return;
    }
    const ComponentType* type = library.Registry().Find(typeName->get_ref<const std::string&>());
    if (!type) {
        scope.Fail(typePointer, UnknownTypeMessage(library.Registry(), typeName->get_ref<const std::string&>()));
        return;
    }
    Component* component = mergeIntoExisting ? content_detail::FindComponentOfType(object, *type) : nullptr;
    if (!component) component = object.AttachComponent(type->create());
    ApplyFields(*component, *type, node, pointer, scope);
}

void ObjectBuilder::ApplyFields(Component& component, const ComponentType& type, const json& node,
                                const std::string& pointer, BuildSession::Scope& scope) {
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string& key = it.key();
        if (key == "type" || key.starts_with('_')) continue;
        const std::string fieldPointer = PointerChild(pointer, key);
        if (const ComponentType::FieldInfo* field = type.FindField(key)) {
            field->read(component, *it, scope, fieldPointer);
        } else if (bool enabled = true; key == "enabled") {
            if (FieldCodec<bool>::Read(*it, enabled, scope, fieldPointer)) component.SetEnabled(enabled);
        } else {
            scope.Fail(fieldPointer, UnknownFieldMessage(type, key));
        }
    }
}

void ObjectBuilder::BuildChildren(GameObject& object, const json& list, const std::string& pointer,
                                  BuildSession::Scope& scope) {
    if (!list.is_array()) {
        FailExpected(scope, pointer, "an array of objects", list);
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) Build(list[i], PointerChild(pointer, i), &object, scope);
}

}  // namespace tusk
