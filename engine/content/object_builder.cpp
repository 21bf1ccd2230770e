// Object builder: object entries, template instances, components and their fields.
#include "engine/content/detail/object_builder.h"

#include <algorithm>

#include "engine/content/content_library.h"
#include "engine/content/content_limits.h"
#include "engine/content/detail/content_document.h"
#include "engine/content/detail/content_messages.h"
#include "engine/content/detail/json_template.h"
#include "engine/content/field_codecs.h"
#include "engine/core/scene.h"

namespace tusk {
namespace {

constexpr std::string_view kObjectShape =
    "an object {\"name\": ..., \"components\": [...], \"children\": [...]} or an instance {\"template\": ...}";
constexpr std::string_view kComponentShape = "a component {\"type\": TypeName, <field>: <value>, ...}";

// Adds "enabled" by hand because ApplyFields accepts it on every component although it need not be
// among the registered fields. Both the spelling hint and the printed list then offer it.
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

// Turns one entry into an object, calling itself through BuildChildren for nested entries. It
// returns nullptr only when the entry is not a JSON object; after other errors the caller still
// gets an object, and the errors are in `scope`. The steps go from creation to overrides, so each
// later step can replace what an earlier one set.
GameObject* ObjectBuilder::Build(const ContentValue& node, GameObject* parent, BuildSession::Scope& scope,
                                 std::string_view defaultName) {
    if (!node.IsObject()) {
        FailExpected(scope, kObjectShape, node);
        return nullptr;
    }
    CheckKnownKeys(node,
                   {"id", "template", "name", "tag", "layer", "active", "position", "rotation", "scale", "components",
                    "children", "overrides"},
                   scope);
    const bool instance = node.Contains("template");
    // Set by Instantiate to the prefix of the ids inside the copy, which is how ApplyOverrides
    // finds its targets.
    std::string innerPrefix;
    GameObject* object = instance ? Instantiate(node, parent, scope, innerPrefix) : nullptr;
    const bool built = object != nullptr;
    // A broken instance still gets a stand-in, so references to its id do not fail a second time.
    if (!object) object = scene.CreateSleepingObject(std::string(defaultName), parent);

    // Uses the scope of the file that holds the entry, while the template root's own id was
    // declared in the template's scope.
    DeclareId(node, *object, scope);
    // On an instance this runs after the template's own header, so keys given here win and absent
    // ones keep the template's values.
    ApplyHeader(*object, node, scope);
    // On an instance, a listed component type the copy already has is changed rather than added again.
    if (const ContentValue list = node.Find("components")) ApplyComponents(*object, list, scope, instance);
    // On an instance these children join the ones the template built.
    if (const ContentValue list = node.Find("children")) BuildChildren(*object, list, scope);
    if (const ContentValue list = node.Find("overrides")) {
        if (!instance) scope.Fail(list.Pointer(), "\"overrides\" belong to an instance (expected a \"template\" too)");
        else if (built) ApplyOverrides(list, innerPrefix, scope);
    }
    return object;
}

// Builds the template's root in a scope of its own, so errors name the template's file and its ids
// carry `idPrefix`. It does not run the deferred steps: that is left to whoever started the
// session, once the outermost object is complete.
GameObject* ObjectBuilder::BuildTemplate(const JsonTemplate& source, GameObject* parent, std::string idPrefix) {
    const ContentDocument& document = source.Document();
    BuildSession::Scope& scope = session.OpenScope(document.file, std::move(idPrefix));
    const ContentValue file = document.Root();
    CheckKnownKeys(file, {"template", "root"}, scope);
    const ContentValue root = file.Find("root");
    if (!root) {
        scope.Fail("", "missing \"root\" (expected the template's root object)");
        return nullptr;
    }
    // `expanding` holds the templates now being built, outermost first. Instantiate reads it
    // during the Build call below, so push and pop must stay paired around that call.
    expanding.push_back(&source);
    // The template's name is the default, used when its root has no "name".
    GameObject* built = Build(root, parent, scope, source.Name());
    expanding.pop_back();
    return built;
}

// Builds the copy for an entry with a "template" key. Each failure is reported here and gives
// nullptr, and `prefix` is written only after all checks have passed.
GameObject* ObjectBuilder::Instantiate(const ContentValue& node, GameObject* parent, BuildSession::Scope& scope,
                                       std::string& prefix) {
    const ContentValue templateName = node.Find("template");
    std::string name;
    if (!FieldCodec<std::string>::Read(templateName, name, scope)) return nullptr;
    const JsonTemplate* source = library.FindJsonTemplate(name);
    if (!source) {
        scope.Fail(templateName.Pointer(), UnknownTemplateMessage(name));
        return nullptr;
    }
    // While A builds B, `expanding` is [A, B], so an A inside B is refused. Two copies of B side
    // by side are fine, because the first is popped before the second starts.
    if (std::find(expanding.begin(), expanding.end(), source) != expanding.end()) {
        scope.Fail(
            templateName.Pointer(),
            "template " + QuoteForMessage(name) +
                " would contain a copy of itself (expected templates that do not nest in a loop)");
        return nullptr;
    }
    // Each file is shallow, but a chain of templates each holding the next would build as deep as it is long.
    if (expanding.size() >= ContentLimits::kMaxTemplateNesting) {
        scope.Fail(templateName.Pointer(), "template " + QuoteForMessage(name) + " is nested in more than " +
                                               std::to_string(ContentLimits::kMaxTemplateNesting) +
                                               " templates (expected at most " +
                                               std::to_string(ContentLimits::kMaxTemplateNesting) + ")");
        return nullptr;
    }
    const ContentValue id = node.Find("id");
    // With scope prefix "house/" and id "door" the inner prefix is "house/door/". Without a string
    // id the session supplies a prefix instead.
    prefix = id.IsString() ? scope.IdPrefix() + id.AsString() + "/" : session.AnonymousPrefix();
    return BuildTemplate(*source, parent, prefix);
}

// Changes objects inside a finished copy. `inner` serves only to look up targets; errors,
// references and new ids belong to `scope`, the file that wrote the override. A bad entry is
// reported and skipped, and the rest still apply.
void ObjectBuilder::ApplyOverrides(const ContentValue& list, const std::string& innerPrefix,
                                   BuildSession::Scope& scope) {
    if (!list.IsArray()) {
        FailExpected(scope, "an array of overrides {\"target\": id inside the template, ...}", list);
        return;
    }
    // Targets are the template's own ids; every value of an override is read as this file's, like the
    // instance's own components.
    BuildSession::Scope& inner = session.OpenScope(scope.File(), innerPrefix);
    for (const ContentValue entry : list.Elements()) {
        if (!entry.IsObject()) {
            FailExpected(scope, "an override {\"target\": id inside the template, ...}", entry);
            continue;
        }
        // "id", "template" and "overrides" are left out: an override edits an existing object and
        // neither renames nor replaces it.
        CheckKnownKeys(entry,
                       {"target", "name", "tag", "layer", "active", "position", "rotation", "scale", "components",
                        "children"},
                       scope);
        const ContentValue targetKey = entry.Find("target");
        if (!targetKey) {
            scope.Fail(entry.Pointer(), "missing \"target\" (expected the id of an object inside the template)");
            continue;
        }
        std::string target;
        if (!FieldCodec<std::string>::Read(targetKey, target, scope)) continue;
        // Can look up at once instead of deferring, because Instantiate has already built the
        // whole copy and declared its ids.
        GameObject* object = inner.FindObject(target);
        if (!object) {
            scope.Fail(targetKey.Pointer(), "no object inside the template has the id \"" + target + "\"");
            continue;
        }
        ApplyHeader(*object, entry, scope);
        if (const ContentValue components = entry.Find("components")) ApplyComponents(*object, components, scope, true);
        if (const ContentValue children = entry.Find("children")) BuildChildren(*object, children, scope);
    }
}

void ObjectBuilder::DeclareId(const ContentValue& node, GameObject& object, BuildSession::Scope& scope) {
    const ContentValue id = node.Find("id");
    if (!id) return;
    // "/" is reserved for joining prefixes: an id "door/handle" could otherwise clash with the
    // "handle" inside an instance called "door".
    if (!id.IsString() || id.AsString().empty() || id.AsString().find('/') != std::string::npos) {
        FailExpected(scope, "an id: a non-empty string without \"/\"", id);
        return;
    }
    scope.Declare(id.AsString(), object, id);
}

// Shared by new objects, instances and overrides, so it touches only keys that are present. Values
// with a setter are read into a local first, and the setter runs only after a successful read.
void ObjectBuilder::ApplyHeader(GameObject& object, const ContentValue& node, BuildSession::Scope& scope) {
    ReadOptionalKey(node, "name", object.name, scope);
    ReadOptionalKey(node, "tag", object.tag, scope);
    int layer = object.layer;
    if (ReadOptionalKey(node, "layer", layer, scope)) {
        // Checked on the local copy, so 32 or -1 is reported and the object keeps its former
        // layer.
        if (layer >= 0 && layer <= 31) {
            object.layer = layer;
        } else {
            FailExpected(scope, "a layer from 0 to 31", node.Find("layer"));
        }
    }
    bool active = object.ActiveSelf();
    if (ReadOptionalKey(node, "active", active, scope)) object.SetActive(active);

    Transform& transform = object.GetTransform();
    Vec3 position = transform.LocalPosition();
    if (ReadOptionalKey(node, "position", position, scope)) transform.SetLocalPosition(position);
    Quat rotation = transform.LocalRotation();
    // The file gives Euler angles in degrees; the Quat codec converts them.
    if (ReadOptionalKey(node, "rotation", rotation, scope)) transform.SetLocalRotation(rotation);
    Vec3 scale = transform.LocalScale();
    if (ReadOptionalKey(node, "scale", scale, scope)) transform.SetLocalScale(scale);
}

// `mergeIntoExisting` is true for instances and overrides. It is false for plain objects, where
// two entries of one type ask for two components.
void ObjectBuilder::ApplyComponents(GameObject& object, const ContentValue& list, BuildSession::Scope& scope,
                                    bool mergeIntoExisting) {
    if (!list.IsArray()) {
        FailExpected(scope, "an array of components", list);
        return;
    }
    for (const ContentValue component : list.Elements()) ApplyComponent(object, component, scope, mergeIntoExisting);
}

void ObjectBuilder::ApplyComponent(GameObject& object, const ContentValue& node, BuildSession::Scope& scope,
                                   bool mergeIntoExisting) {
    if (!node.IsObject()) {
        FailExpected(scope, kComponentShape, node);
        return;
    }
    const ContentValue typeName = node.Find("type");
    if (!typeName) {
        scope.Fail(node.Pointer(), "missing \"type\" (expected " + std::string(kComponentShape) + ")");
        return;
    }
    if (!typeName.IsString()) {
        FailExpected(scope, "a component type name", typeName);
        return;
    }
    // The type is resolved before anything is created, so an entry with a missing or unknown type
    // leaves the object unchanged.
    const ComponentType* type = library.Registry().Find(typeName.AsString());
    if (!type) {
        scope.Fail(typeName.Pointer(), UnknownTypeMessage(library.Registry(), typeName.AsString()));
        return;
    }
    // Finds the first component of exactly this class. When merging, two entries of the same type
    // therefore both change that one: if the copy had none, the first entry attaches it and the
    // second edits it.
    Component* component = mergeIntoExisting ? content_detail::FindComponentOfType(object, *type) : nullptr;
    if (!component) component = object.AttachComponent(type->create());
    ApplyFields(*component, *type, node, scope);
}

// Applies members one by one; a bad one is reported and the others still take effect. Fields not
// listed keep the value they had, which on a merged component is the template's.
void ObjectBuilder::ApplyFields(Component& component, const ComponentType& type, const ContentValue& node,
                                BuildSession::Scope& scope) {
    for (const ContentMember& member : node.Members()) {
        if (member.key == "type" || member.key.starts_with('_')) continue;
        // Registered fields are tried first, so a type with its own "enabled" field receives that
        // key instead of the component switch below.
        if (const ComponentType::FieldInfo* field = type.FindField(member.key)) {
            // A list field is replaced whole, even on a merged component, because the vector codec
            // clears it first. References are only filled in when the deferred steps run.
            field->read(component, member.value, scope);
        } else if (bool enabled = true; member.key == "enabled") {
            if (FieldCodec<bool>::Read(member.value, enabled, scope)) component.SetEnabled(enabled);
        } else {
            scope.Fail(member.value.Pointer(), UnknownFieldMessage(type, std::string(member.key)));
        }
    }
}

// Each child goes through Build, so it may itself be a template instance. An entry that is not an
// object is reported there and adds no child.
void ObjectBuilder::BuildChildren(GameObject& object, const ContentValue& list, BuildSession::Scope& scope) {
    if (!list.IsArray()) {
        FailExpected(scope, "an array of objects", list);
        return;
    }
    for (const ContentValue child : list.Elements()) Build(child, &object, scope);
}

}  // namespace tusk
