// Component registry: component types by name with their content fields and bindable methods.
//
// Each component class describes itself next to its class:
//
//   void Text::Describe(ComponentTypeBuilder<Text>& type) {
//       type.Field("text", &Text::text).Field("fontSize", &Text::fontSize);
//   }
//   void GameManager::Describe(ComponentTypeBuilder<GameManager>& type) {
//       type.Field("levelTime", &GameManager::levelTime).Method("ContinueWin", &GameManager::ContinueWin);
//   }
//
// and each module lists its types once: registry.Add<Text>("Text", &Text::Describe).
// Field values are read by FieldCodec<T>; a module adds codecs for its own field types
// (enums, structs) by specialising FieldCodec in a header its Describe includes.
#pragma once

#include <cassert>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/content/content_value.h"
#include "engine/core/component.h"

namespace tusk {

class GameObject;
class Template;
class ComponentRegistry;

// What a field reader may ask of the load it is part of. `pointer` is a JSON pointer inside the file.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    // Records an error; the load goes on to find more, and the scene is not built.
    virtual void Fail(const std::string& pointer, const std::string& message) = 0;
    // Runs `step` once every object and component of the file exists (references, bindings).
    virtual void Defer(std::function<void(LoadContext&)> step) = 0;
    // The object declared with this "id" in the same file (scene or template), or nullptr.
    virtual GameObject* FindObject(std::string_view id) = 0;
    virtual const Template* FindTemplate(std::string_view name) = 0;
    // A data file content/<folder>/<name>.json (clips, guns, levels...), or an absent value.
    virtual ContentValue FindDocument(std::string_view folder, std::string_view name) = 0;
    // What a data file was made into by the first component that read it ("animators/deer": the deer's
    // states), so a file that many components name is read once per content library; nullptr until kept.
    virtual std::shared_ptr<const void> FindParsed(std::string_view /*file*/) { return nullptr; }
    virtual void KeepParsed(std::string_view /*file*/, std::shared_ptr<const void> /*parsed*/) {}
    virtual const ComponentRegistry& Registry() const = 0;
};

// Reads one content value into a field. `Expected()` says what the value should be, for error messages.
// Returns false after calling ctx.Fail. Specialisations live in field_codecs.h and in the modules.
template <class T>
struct FieldCodec;

struct ComponentType {
    struct FieldInfo {
        std::string name;
        std::function<bool(Component&, const ContentValue&, LoadContext&)> read;
    };
    struct MethodInfo {
        std::string name;
        // One of these is set, after the method's parameter. A click binds a method without
        // arguments, or one taking an int, string or bool with the binding's "argument"; a
        // toggle binds a bool method and passes its state.
        std::function<void(Component&)> call;
        std::function<void(Component&, bool)> callBool;
        std::function<void(Component&, int)> callInt;
        std::function<void(Component&, const std::string&)> callString;
    };

    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* FindField(std::string_view fieldName) const;
    const MethodInfo* FindMethod(std::string_view methodName) const;
};

template <class C>
class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentType& type) : type(type) {}

    template <class M>
    ComponentTypeBuilder& Field(std::string name, M C::*member) {
        type.fields.push_back({std::move(name), [member](Component& c, const ContentValue& value, LoadContext& ctx) {
                                   return FieldCodec<M>::Read(value, static_cast<C&>(c).*member, ctx);
                               }});
        return *this;
    }
    ComponentTypeBuilder& Method(std::string name, void (C::*method)()) {
        auto& info = type.methods.emplace_back();
        info.name = std::move(name);
        info.call = [method](Component& c) { (static_cast<C&>(c).*method)(); };
        return *this;
    }
    ComponentTypeBuilder& Method(std::string name, void (C::*method)(bool)) {
        auto& info = type.methods.emplace_back();
        info.name = std::move(name);
        info.callBool = [method](Component& c, bool on) { (static_cast<C&>(c).*method)(on); };
        return *this;
    }
    ComponentTypeBuilder& Method(std::string name, void (C::*method)(int)) {
        auto& info = type.methods.emplace_back();
        info.name = std::move(name);
        info.callInt = [method](Component& c, int value) { (static_cast<C&>(c).*method)(value); };
        return *this;
    }
    ComponentTypeBuilder& Method(std::string name, void (C::*method)(const std::string&)) {
        auto& info = type.methods.emplace_back();
        info.name = std::move(name);
        info.callString = [method](Component& c, const std::string& value) { (static_cast<C&>(c).*method)(value); };
        return *this;
    }

private:
    ComponentType& type;
};

class ComponentRegistry {
public:
    template <class C>
    void Add(std::string name, void (*describe)(ComponentTypeBuilder<C>&)) {
        assert(!byName.contains(name) && "a component type name is registered twice");
        auto type = std::make_unique<ComponentType>();
        type->name = std::move(name);
        type->type = typeid(C);
        type->create = [] { return std::make_unique<C>(); };
        ComponentTypeBuilder<C> builder(*type);
        if (describe) describe(builder);
        byClass[type->type] = type.get();
        byName[type->name] = std::move(type);
    }

    const ComponentType* Find(std::string_view name) const;
    // The registered type of a live component (for binding its methods by name).
    const ComponentType* TypeOf(const Component& component) const;
    // The type registered for class `type`, or nullptr (a base class such as Collider is not registered).
    const ComponentType* FindByClass(std::type_index type) const;
    // Every registered type name, sorted (for "did you mean" hints).
    std::vector<std::string> TypeNames() const;

private:
    std::unordered_map<std::string, std::unique_ptr<ComponentType>> byName;
    std::unordered_map<std::type_index, const ComponentType*> byClass;
};

}  // namespace tusk
