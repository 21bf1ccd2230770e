// Field codecs for numbers, strings, vectors, colours, rotations, templates and object references.
#include "engine/content/field_codecs.h"

#include <cxxabi.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>

#include "engine/content/content_messages.h"

namespace tusk {
namespace {

using nlohmann::json;

constexpr size_t kLongestQuotedText = 40;

template <int N>
bool ReadFloats(const json& value, glm::vec<N, float>& out) {
    if (!value.is_array() || value.size() != N) return false;
    glm::vec<N, float> read;
    for (int i = 0; i < N; ++i) {
        const json& element = value[static_cast<size_t>(i)];
        if (!element.is_number()) return false;
        read[i] = element.get<float>();
    }
    out = read;
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#rrggbb" or "#rrggbbaa"; each pair becomes a channel 0..1.
bool ParseHexColor(const std::string& text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    std::array<float, 4> channels{1, 1, 1, 1};
    for (size_t i = 1, channel = 0; i < text.size(); i += 2, ++channel) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) return false;
        channels[channel] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

bool ParseColorArray(const json& value, Color& out) {
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) return false;
    std::array<float, 4> channels{1, 1, 1, 1};
    for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) return false;
        channels[i] = value[i].get<float>();
        if (channels[i] < 0 || channels[i] > 1) return false;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

}  // namespace

std::string DescribeJson(const json& value) {
    switch (value.type()) {
        case json::value_t::array:
            return value.empty() ? "an empty array" : "an array of " + std::to_string(value.size());
        case json::value_t::object:
            return "an object";
        case json::value_t::string: {
            const std::string& text = value.get_ref<const std::string&>();
            if (text.size() <= kLongestQuotedText) return json(text).dump();
            return json(text.substr(0, kLongestQuotedText)).dump() + "...";
        }
        default:
            return value.dump();
    }
}

bool FailExpected(LoadContext& ctx, const std::string& pointer, std::string_view expected, const json& value) {
    ctx.Fail(pointer, "expected " + std::string(expected) + ", found " + DescribeJson(value));
    return false;
}

bool CheckKnownKeys(const json& object, const std::string& pointer, std::initializer_list<std::string_view> known,
                    LoadContext& ctx) {
    bool ok = true;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& key = it.key();
        if (key.starts_with('_')) continue;
        bool listed = false;
        for (std::string_view name : known) listed = listed || name == key;
        if (!listed) {
            ctx.Fail(PointerChild(pointer, key),
                     "unknown key \"" + key + "\" (expected one of " + JoinNames(known) + ")");
            ok = false;
        }
    }
    return ok;
}

std::string ShortClassName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    const size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

std::string FieldCodec<int>::Expected() { return "an integer"; }

bool FieldCodec<int>::Read(const json& value, int& out, LoadContext& ctx, const std::string& pointer) {
    if (!value.is_number_integer()) return FailExpected(ctx, pointer, Expected(), value);
    constexpr int64_t lowest = std::numeric_limits<int>::min();
    constexpr int64_t highest = std::numeric_limits<int>::max();
    // Unsigned first: get<int64_t> would wrap values past its range.
    const bool inRange = value.is_number_unsigned() ? value.get<uint64_t>() <= static_cast<uint64_t>(highest)
                                                    : value.get<int64_t>() >= lowest && value.get<int64_t>() <= highest;
    if (!inRange) {
        return FailExpected(ctx, pointer,
                            "an integer from " + std::to_string(lowest) + " to " + std::to_string(highest), value);
    }
    out = static_cast<int>(value.get<int64_t>());
    return true;
}

std::string FieldCodec<float>::Expected() { return "a number"; }

bool FieldCodec<float>::Read(const json& value, float& out, LoadContext& ctx, const std::string& pointer) {
    if (!value.is_number()) return FailExpected(ctx, pointer, Expected(), value);
    out = value.get<float>();
    return true;
}

std::string FieldCodec<double>::Expected() { return "a number"; }

bool FieldCodec<double>::Read(const json& value, double& out, LoadContext& ctx, const std::string& pointer) {
    if (!value.is_number()) return FailExpected(ctx, pointer, Expected(), value);
    out = value.get<double>();
    return true;
}

std::string FieldCodec<bool>::Expected() { return "true or false"; }

bool FieldCodec<bool>::Read(const json& value, bool& out, LoadContext& ctx, const std::string& pointer) {
    if (!value.is_boolean()) return FailExpected(ctx, pointer, Expected(), value);
    out = value.get<bool>();
    return true;
}

std::string FieldCodec<std::string>::Expected() { return "a string"; }

bool FieldCodec<std::string>::Read(const json& value, std::string& out, LoadContext& ctx, const std::string& pointer) {
    if (!value.is_string()) return FailExpected(ctx, pointer, Expected(), value);
    out = value.get_ref<const std::string&>();
    return true;
}

std::string FieldCodec<Vec2>::Expected() { return "an array of 2 numbers"; }

bool FieldCodec<Vec2>::Read(const json& value, Vec2& out, LoadContext& ctx, const std::string& pointer) {
    return ReadFloats(value, out) || FailExpected(ctx, pointer, Expected(), value);
}

std::string FieldCodec<Vec3>::Expected() { return "an array of 3 numbers"; }

bool FieldCodec<Vec3>::Read(const json& value, Vec3& out, LoadContext& ctx, const std::string& pointer) {
    return ReadFloats(value, out) || FailExpected(ctx, pointer, Expected(), value);
}

std::string FieldCodec<Vec4>::Expected() { return "an array of 4 numbers"; }

bool FieldCodec<Vec4>::Read(const json& value, Vec4& out, LoadContext& ctx, const std::string& pointer) {
    return ReadFloats(value, out) || FailExpected(ctx, pointer, Expected(), value);
}

std::string FieldCodec<Color>::Expected() {
    return "a colour: [r, g, b] or [r, g, b, a] with each channel 0..1, or \"#rrggbb\" or \"#rrggbbaa\"";
}

bool FieldCodec<Color>::Read(const json& value, Color& out, LoadContext& ctx, const std::string& pointer) {
    const bool ok =
        value.is_string() ? ParseHexColor(value.get_ref<const std::string&>(), out) : ParseColorArray(value, out);
    return ok || FailExpected(ctx, pointer, Expected(), value);
}

std::string FieldCodec<Quat>::Expected() { return "Euler angles in degrees, an array of 3 numbers"; }

bool FieldCodec<Quat>::Read(const json& value, Quat& out, LoadContext& ctx, const std::string& pointer) {
    Vec3 degrees;
    if (!ReadFloats(value, degrees)) return FailExpected(ctx, pointer, Expected(), value);
    out = QuatFromEulerDegrees(degrees);
    return true;
}

std::string FieldCodec<const Template*>::Expected() { return "a template name, or null"; }

bool FieldCodec<const Template*>::Read(const json& value, const Template*& out, LoadContext& ctx,
                                       const std::string& pointer) {
    out = nullptr;
    if (value.is_null()) return true;
    if (!value.is_string()) return FailExpected(ctx, pointer, Expected(), value);
    const std::string& name = value.get_ref<const std::string&>();
    out = ctx.FindTemplate(name);
    if (!out) ctx.Fail(pointer, UnknownTemplateMessage(name));
    return out != nullptr;
}

namespace content_detail {

bool ReadObjectId(const json& value, LoadContext& ctx, const std::string& pointer, const std::string& expected,
                  std::function<void(GameObject&, LoadContext&, const std::string&)> resolve) {
    if (value.is_null()) return true;
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
        return FailExpected(ctx, pointer, expected, value);
    }
    ctx.Defer([id = value.get<std::string>(), pointer, expected, resolve = std::move(resolve)](LoadContext& late) {
        if (GameObject* object = late.FindObject(id)) {
            resolve(*object, late, id);
        } else {
            late.Fail(pointer, DanglingMessage(id, expected));
        }
    });
    return true;
}

Component* FindComponentOfType(const GameObject& object, const ComponentType& type) {
    for (const auto& component : object.Components())
        if (std::type_index(typeid(*component)) == type.type) return component.get();
    return nullptr;
}

}  // namespace content_detail

namespace {

enum class Signature { NoArguments, Bool };

using Bind = std::function<void(Component& target, const ComponentType::MethodInfo& method)>;

constexpr std::string_view kBindingShape =
    "a binding {\"target\": objectId, \"component\": TypeName, \"method\": MethodName}";

bool ReadBindingName(const json& binding, const char* key, const std::string& pointer, LoadContext& ctx,
                     std::string& out) {
    auto found = binding.find(key);
    if (found == binding.end()) {
        ctx.Fail(pointer, "missing \"" + std::string(key) + "\" (expected " + std::string(kBindingShape) + ")");
        return false;
    }
    return FieldCodec<std::string>::Read(*found, out, ctx, PointerChild(pointer, key));
}

// The method a binding names, when it exists with the signature the event calls.
const ComponentType::MethodInfo* FindBindableMethod(const ComponentType& type, const std::string& name,
                                                    Signature signature, LoadContext& ctx, const std::string& pointer) {
    const ComponentType::MethodInfo* method = type.FindMethod(name);
    if (!method) {
        std::vector<std::string> known;
        for (const auto& m : type.methods) known.push_back(m.name);
        ctx.Fail(pointer, type.name + " has no bindable method \"" + name + "\"" +
                              (known.empty() ? " (it binds no methods)" : " (known: " + JoinNames(known) + ")"));
        return nullptr;
    }
    if (signature == Signature::NoArguments && !method->call) {
        ctx.Fail(pointer,
                 "method \"" + name + "\" of " + type.name + " takes a bool (expected a method without arguments)");
        return nullptr;
    }
    if (signature == Signature::Bool && !method->callBool) {
        ctx.Fail(pointer,
                 "method \"" + name + "\" of " + type.name + " takes no arguments (expected a method taking a bool)");
        return nullptr;
    }
    return method;
}

// The binding's type and method are checked now; its target once every object of the file exists.
bool ReadBinding(const json& binding, LoadContext& ctx, const std::string& pointer, Signature signature,
                 const Bind& bind) {
    if (!binding.is_object()) return FailExpected(ctx, pointer, kBindingShape, binding);
    bool ok = CheckKnownKeys(binding, pointer, {"target", "component", "method"}, ctx);
    std::string target, typeName, methodName;
    ok = ReadBindingName(binding, "target", pointer, ctx, target) && ok;
    ok = ReadBindingName(binding, "component", pointer, ctx, typeName) && ok;
    ok = ReadBindingName(binding, "method", pointer, ctx, methodName) && ok;
    if (!ok) return false;

    const ComponentType* type = ctx.Registry().Find(typeName);
    if (!type) {
        ctx.Fail(PointerChild(pointer, "component"), UnknownTypeMessage(ctx.Registry(), typeName));
        return false;
    }
    const ComponentType::MethodInfo* method =
        FindBindableMethod(*type, methodName, signature, ctx, PointerChild(pointer, "method"));
    if (!method) return false;

    ctx.Defer([target, type, method, bind, pointer = PointerChild(pointer, "target")](LoadContext& late) {
        GameObject* object = late.FindObject(target);
        if (!object) {
            late.Fail(pointer, DanglingMessage(target, "the id of an object of this file with a " + type->name));
        } else if (Component* component = content_detail::FindComponentOfType(*object, *type)) {
            bind(*component, *method);
        } else {
            late.Fail(pointer, "object \"" + target + "\" has no " + type->name +
                                   " (expected the id of an object with a " + type->name + ")");
        }
    });
    return true;
}

bool ReadBindings(const json& value, LoadContext& ctx, const std::string& pointer, Signature signature,
                  const std::string& expected, const Bind& bind) {
    if (!value.is_array()) return FailExpected(ctx, pointer, expected, value);
    bool ok = true;
    for (size_t i = 0; i < value.size(); ++i) {
        ok = ReadBinding(value[i], ctx, PointerChild(pointer, i), signature, bind) && ok;
    }
    return ok;
}

}  // namespace

std::string FieldCodec<Event<>>::Expected() {
    return "an array of bindings to methods without arguments, each " + std::string(kBindingShape);
}

bool FieldCodec<Event<>>::Read(const json& value, Event<>& out, LoadContext& ctx, const std::string& pointer) {
    return ReadBindings(value, ctx, pointer, Signature::NoArguments, Expected(),
                        [&out](Component& target, const ComponentType::MethodInfo& method) {
                            // Through a Ref: a click after the target is gone does nothing.
                            out.AddListener([ref = Ref<Component>(&target), call = method.call] {
                                if (Component* live = ref.Get()) call(*live);
                            });
                        });
}

std::string FieldCodec<Event<bool>>::Expected() {
    return "an array of bindings to methods taking a bool, each " + std::string(kBindingShape);
}

bool FieldCodec<Event<bool>>::Read(const json& value, Event<bool>& out, LoadContext& ctx, const std::string& pointer) {
    return ReadBindings(value, ctx, pointer, Signature::Bool, Expected(),
                        [&out](Component& target, const ComponentType::MethodInfo& method) {
                            out.AddListener([ref = Ref<Component>(&target), call = method.callBool](bool on) {
                                if (Component* live = ref.Get()) call(*live, on);
                            });
                        });
}

}  // namespace tusk
