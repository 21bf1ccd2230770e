// Field codecs: how content values become component fields (numbers, vectors, colours, references, events).
//
// A module adds a codec for its own enum in a few lines:
//
//   template <> struct FieldCodec<FillMethod> : EnumCodec<FillMethod> {
//       static constexpr EnumName<FillMethod> names[] = {{"None", FillMethod::None}, {"Radial360",
//       FillMethod::Radial360}};
//   };
//
// Every codec fails at the value's pointer with "expected <Expected()>, found <the value>" and returns false.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/content/component_registry.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/core/time.h"

namespace tusk {

// Fails at the value's pointer with "expected <expected>, found <value>"; returns false so codecs can
// `return FailExpected(...)`.
bool FailExpected(LoadContext& ctx, std::string_view expected, const ContentValue& value);
// Fails for every key of `object` not in `known` (keys starting with "_" are notes and always allowed).
bool CheckKnownKeys(const ContentValue& object, std::initializer_list<std::string_view> known, LoadContext& ctx);
// Reads object[key] into `out` when the key is there; true when a value was read.
template <class T>
bool ReadOptionalKey(const ContentValue& object, std::string_view key, T& out, LoadContext& ctx) {
    const ContentValue found = object.Find(key);
    return found && FieldCodec<T>::Read(found, out, ctx);
}
// Reads object[key] into `out` when the key is there; false only after a reported error.
template <class T>
bool ReadKeyIfPresent(const ContentValue& object, std::string_view key, T& out, LoadContext& ctx) {
    const ContentValue found = object.Find(key);
    return !found || FieldCodec<T>::Read(found, out, ctx);
}
// A class name without its namespace ("Counter" for tusk::Counter), for messages about component types.
std::string ShortClassName(const std::type_info& type);

#define TUSK_BASIC_FIELD_CODEC(Type)                                              \
    template <>                                                                   \
    struct FieldCodec<Type> {                                                     \
        static std::string Expected();                                            \
        static bool Read(const ContentValue& value, Type& out, LoadContext& ctx); \
    }

TUSK_BASIC_FIELD_CODEC(int);
TUSK_BASIC_FIELD_CODEC(float);
TUSK_BASIC_FIELD_CODEC(double);
TUSK_BASIC_FIELD_CODEC(bool);
TUSK_BASIC_FIELD_CODEC(std::string);
TUSK_BASIC_FIELD_CODEC(Vec2);
TUSK_BASIC_FIELD_CODEC(Vec3);
TUSK_BASIC_FIELD_CODEC(Vec4);
TUSK_BASIC_FIELD_CODEC(Color);            // [r, g, b], [r, g, b, a] (each 0..1), "#rrggbb" or "#rrggbbaa"
TUSK_BASIC_FIELD_CODEC(Quat);             // Euler angles in degrees, [x, y, z]
TUSK_BASIC_FIELD_CODEC(const Template*);  // a template name, or null
TUSK_BASIC_FIELD_CODEC(Event<>);          // bindings to methods without arguments (button clicks)
TUSK_BASIC_FIELD_CODEC(Event<bool>);      // bindings to methods taking a bool (toggles)

#undef TUSK_BASIC_FIELD_CODEC

// Enums by name. The derived FieldCodec<E> lists `static constexpr EnumName<E> names[]`.
template <class E>
struct EnumName {
    std::string_view name;
    E value;
};

template <class E>
struct EnumCodec {
    static std::string Expected() {
        std::string text = "one of";
        const char* separator = " \"";
        for (const EnumName<E>& entry : FieldCodec<E>::names) {
            text += separator;
            text += entry.name;
            text += '"';
            separator = ", \"";
        }
        return text;
    }
    static bool Read(const ContentValue& value, E& out, LoadContext& ctx) {
        if (value.IsString()) {
            const std::string& text = value.AsString();
            for (const EnumName<E>& entry : FieldCodec<E>::names) {
                if (entry.name == text) {
                    out = entry.value;
                    return true;
                }
            }
        }
        return FailExpected(ctx, Expected(), value);
    }
};

template <>
struct FieldCodec<SleepTimeout> : EnumCodec<SleepTimeout> {
    static constexpr EnumName<SleepTimeout> names[] = {{"SystemSetting", SleepTimeout::SystemSetting},
                                                       {"NeverSleep", SleepTimeout::NeverSleep}};
};

// Arrays; element i is reported at <pointer>/i. The vector is replaced, not appended to.
template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string Expected() {
        if constexpr (requires { FieldCodec<T>::Expected(); }) {
            return "an array, each element " + FieldCodec<T>::Expected();
        } else {
            return "an array";
        }
    }
    static bool Read(const ContentValue& value, std::vector<T>& out, LoadContext& ctx) {
        if (!value.IsArray()) return FailExpected(ctx, Expected(), value);
        out.clear();
        // Sized first and never resized again: deferred reference steps write into the elements.
        out.resize(value.Size());
        bool ok = true;
        for (size_t i = 0; i < value.Size(); ++i) {
            if constexpr (std::is_same_v<T, bool>) {
                bool element = false;
                ok = FieldCodec<bool>::Read(value[i], element, ctx) && ok;
                out[i] = element;
            } else {
                ok = FieldCodec<T>::Read(value[i], out[i], ctx) && ok;
            }
        }
        return ok;
    }
};

namespace content_detail {
// Reads an object id of the same file (or null: `out` stays empty) and, once every object of the file
// exists, hands the object to `resolve`. A missing object is reported here.
bool ReadObjectId(const ContentValue& value, LoadContext& ctx, const std::string& expected,
                  std::function<void(GameObject& object, LoadContext& ctx, const std::string& id)> resolve);
// The first component of `object` whose class is exactly the registered `type`, or nullptr.
Component* FindComponentOfType(const GameObject& object, const ComponentType& type);
}  // namespace content_detail

// Ref<GameObject>: an object id. Ref<C> for a component class C: the id of an object that carries a C.
template <class T>
struct FieldCodec<Ref<T>> {
    static_assert(std::is_same_v<T, GameObject> || std::is_base_of_v<Component, T>,
                  "content references point at objects or components");

    static std::string Expected() {
        if constexpr (std::is_same_v<T, GameObject>) {
            return "an object id of this file, or null";
        } else {
            return "the id of an object of this file that has a " + ShortClassName(typeid(T)) + ", or null";
        }
    }
    static bool Read(const ContentValue& value, Ref<T>& out, LoadContext& ctx) {
        out.Reset();
        return content_detail::ReadObjectId(
            value, ctx, Expected(),
            [&out, at = value](GameObject& object, [[maybe_unused]] LoadContext& late, const std::string& id) {
                if constexpr (std::is_same_v<T, GameObject>) {
                    out = Ref<T>(&object);
                } else if (T* component = object.GetComponent<T>()) {
                    out = Ref<T>(component);
                } else {
                    late.Fail(at.Pointer(), "object \"" + id + "\" has no " + ShortClassName(typeid(T)) + " (expected " +
                                           Expected() + ")");
                }
            });
    }
};

}  // namespace tusk
