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

enum class EventKind { Click, Toggle };

// What a binding does when its event fires; `state` is a toggle's new state (false for clicks).
using Action = std::function<void(bool state)>;
using Attach = std::function<void(Action)>;
using MethodCall = std::function<void(Component&, bool state)>;

constexpr std::string_view kBindingShape =
    "a binding {\"target\": objectId, \"component\": TypeName, \"method\": MethodName}";
constexpr std::string_view kClickBindingShape =
    "a binding {\"target\": objectId, \"component\": TypeName, \"method\": MethodName, \"argument\": optional "
    "int, string or bool} or {\"target\": objectId, \"setActive\": bool}";

std::string_view ShapeOf(EventKind kind) { return kind == EventKind::Click ? kClickBindingShape : kBindingShape; }

bool ReadBindingName(const json& binding, const char* key, const std::string& pointer, EventKind kind,
                     LoadContext& ctx, std::string& out) {
    auto found = binding.find(key);
    if (found == binding.end()) {
        ctx.Fail(pointer, "missing \"" + std::string(key) + "\" (expected " + std::string(ShapeOf(kind)) + ")");
        return false;
    }
    return FieldCodec<std::string>::Read(*found, out, ctx, PointerChild(pointer, key));
}

std::string ParameterOf(const ComponentType::MethodInfo& method) {
    if (method.callBool) return "takes a bool";
    if (method.callInt) return "takes an int";
    if (method.callString) return "takes a string";
    return "takes no arguments";
}

const ComponentType::MethodInfo* FindBindableMethod(const ComponentType& type, const std::string& name,
                                                    LoadContext& ctx, const std::string& pointer) {
    const ComponentType::MethodInfo* method = type.FindMethod(name);
    if (!method) {
        std::vector<std::string> known;
        for (const auto& m : type.methods) known.push_back(m.name);
        ctx.Fail(pointer, type.name + " has no bindable method \"" + name + "\"" +
                              (known.empty() ? " (it binds no methods)" : " (known: " + JoinNames(known) + ")"));
    }
    return method;
}

// The call a click makes: the method without arguments, or with the binding's argument when
// the method's parameter has the argument's type.
MethodCall ClickCall(const ComponentType& type, const ComponentType::MethodInfo& method, const json* argument,
                     LoadContext& ctx, const std::string& pointer) {
    const std::string where = "method \"" + method.name + "\" of " + type.name + " " + ParameterOf(method);
    if (!argument) {
        if (method.call) return [call = method.call](Component& c, bool) { call(c); };
        ctx.Fail(PointerChild(pointer, "method"),
                 where + " (expected a method without arguments, or an \"argument\" for it)");
        return {};
    }
    if (argument->is_number_integer() && method.callInt) {
        int value = 0;
        if (!FieldCodec<int>::Read(*argument, value, ctx, PointerChild(pointer, "argument"))) return {};
        return [call = method.callInt, value](Component& c, bool) { call(c, value); };
    }
    if (argument->is_string() && method.callString) {
        return [call = method.callString, value = argument->get<std::string>()](Component& c, bool) { call(c, value); };
    }
    if (argument->is_boolean() && method.callBool) {
        return [call = method.callBool, value = argument->get<bool>()](Component& c, bool) { call(c, value); };
    }
    ctx.Fail(PointerChild(pointer, "argument"), where + ", but the argument is " + DescribeJson(*argument));
    return {};
}

// The call a toggle makes: a bool method given the toggle's state, or a method without
// arguments that reads the toggle itself.
MethodCall ToggleCall(const ComponentType& type, const ComponentType::MethodInfo& method, LoadContext& ctx,
                      const std::string& pointer) {
    if (method.callBool) return method.callBool;
    if (method.call) return [call = method.call](Component& c, bool) { call(c); };
    ctx.Fail(PointerChild(pointer, "method"), "method \"" + method.name + "\" of " + type.name + " " +
                                                  ParameterOf(method) + " (expected a method taking a bool or none)");
    return {};
}

// {"target": id, "setActive": bool}: a click that shows or hides an object of the file.
bool ReadActivation(const json& binding, LoadContext& ctx, const std::string& pointer, const Attach& attach) {
    bool ok = CheckKnownKeys(binding, pointer, {"target", "setActive"}, ctx);
    std::string target;
    bool active = false;
    ok = ReadBindingName(binding, "target", pointer, EventKind::Click, ctx, target) && ok;
    ok = FieldCodec<bool>::Read(binding["setActive"], active, ctx, PointerChild(pointer, "setActive")) && ok;
    if (!ok) return false;
    ctx.Defer([target, active, attach, pointer = PointerChild(pointer, "target")](LoadContext& late) {
        GameObject* object = late.FindObject(target);
        if (!object) {
            late.Fail(pointer, DanglingMessage(target, "the id of an object of this file"));
            return;
        }
        // Through a Ref: a click after the object is gone does nothing.
        attach([ref = Ref<GameObject>(object), active](bool) {
            if (GameObject* live = ref.Get()) live->SetActive(active);
        });
    });
    return true;
}

// The binding's type and method are checked now; its target once every object of the file exists.
bool ReadMethodBinding(const json& binding, LoadContext& ctx, const std::string& pointer, EventKind kind,
                       const Attach& attach) {
    bool ok = kind == EventKind::Click
                  ? CheckKnownKeys(binding, pointer, {"target", "component", "method", "argument"}, ctx)
                  : CheckKnownKeys(binding, pointer, {"target", "component", "method"}, ctx);
    std::string target, typeName, methodName;
    ok = ReadBindingName(binding, "target", pointer, kind, ctx, target) && ok;
    ok = ReadBindingName(binding, "component", pointer, kind, ctx, typeName) && ok;
    ok = ReadBindingName(binding, "method", pointer, kind, ctx, methodName) && ok;
    if (!ok) return false;

    const ComponentType* type = ctx.Registry().Find(typeName);
    if (!type) {
        ctx.Fail(PointerChild(pointer, "component"), UnknownTypeMessage(ctx.Registry(), typeName));
        return false;
    }
    const ComponentType::MethodInfo* method =
        FindBindableMethod(*type, methodName, ctx, PointerChild(pointer, "method"));
    if (!method) return false;
    auto argument = binding.find("argument");
    MethodCall call = kind == EventKind::Click
                          ? ClickCall(*type, *method, argument == binding.end() ? nullptr : &*argument, ctx, pointer)
                          : ToggleCall(*type, *method, ctx, pointer);
    if (!call) return false;

    ctx.Defer([target, type, call, attach, pointer = PointerChild(pointer, "target")](LoadContext& late) {
        GameObject* object = late.FindObject(target);
        if (!object) {
            late.Fail(pointer, DanglingMessage(target, "the id of an object of this file with a " + type->name));
        } else if (Component* component = content_detail::FindComponentOfType(*object, *type)) {
            // Through a Ref: a click after the target is gone does nothing.
            attach([ref = Ref<Component>(component), call](bool state) {
                if (Component* live = ref.Get()) call(*live, state);
            });
        } else {
            late.Fail(pointer, "object \"" + target + "\" has no " + type->name +
                                   " (expected the id of an object with a " + type->name + ")");
        }
    });
    return true;
}

bool ReadBindings(const json& value, LoadContext& ctx, const std::string& pointer, EventKind kind,
                  const std::string& expected, const Attach& attach) {
    if (!value.is_array()) return FailExpected(ctx, pointer, expected, value);
    bool ok = true;
    for (size_t i = 0; i < value.size(); ++i) {
        const json& binding = value[i];
        const std::string at = PointerChild(pointer, i);
        if (!binding.is_object()) {
            ok = FailExpected(ctx, at, ShapeOf(kind), binding) && ok;
        } else if (kind == EventKind::Click && binding.contains("setActive")) {
            ok = ReadActivation(binding, ctx, at, attach) && ok;
        } else {
            ok = ReadMethodBinding(binding, ctx, at, kind, attach) && ok;
        }
    }
    return ok;
}

}  // namespace

std::string FieldCodec<Event<>>::Expected() { return "an array of click bindings, each " + std::string(kClickBindingShape); }

bool FieldCodec<Event<>>::Read(const json& value, Event<>& out, LoadContext& ctx, const std::string& pointer) {
    return ReadBindings(value, ctx, pointer, EventKind::Click, Expected(),
                        [&out](Action action) { out.AddListener([action] { action(false); }); });
}

std::string FieldCodec<Event<bool>>::Expected() {
    return "an array of bindings to methods taking a bool or none, each " + std::string(kBindingShape);
}

bool FieldCodec<Event<bool>>::Read(const json& value, Event<bool>& out, LoadContext& ctx, const std::string& pointer) {
    return ReadBindings(value, ctx, pointer, EventKind::Toggle, Expected(),
                        [&out](Action action) { out.AddListener([action](bool on) { action(on); }); });
}

}  // namespace tusk
