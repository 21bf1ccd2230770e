// Field codecs for numbers, strings, vectors, colours, rotations, templates and object references.
#include "engine/content/field_codecs.h"

#include <cxxabi.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>

#include "engine/content/detail/content_messages.h"
#include "engine/content/detail/json_pointer.h"

namespace tusk {
namespace {

// Reads exactly N numbers into a glm vector, or nothing: the elements go into a local copy, so
// `out` keeps its old value when the third of three elements turns out to be a string. Reports no
// error itself; the codecs that call it add the message, since only they know what was expected.
template <int N>
bool ReadFloats(const ContentValue& value, glm::vec<N, float>& out) {
    // The size is matched exactly, so a longer array is refused rather than cut.
    if (!value.IsArray() || value.Size() != N) return false;
    glm::vec<N, float> read;
    for (int i = 0; i < N; ++i) {
        const ContentValue element = value[static_cast<size_t>(i)];
        if (!element.IsNumber()) return false;
        read[i] = element.AsFloat();
    }
    out = read;
    return true;
}

// The value of one hex digit in either case, 'b' and 'B' both giving 11, or -1 for any other
// character, which the caller must check before using it.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#rrggbb" or "#rrggbbaa"; each pair becomes a channel 0..1.
bool ParseHexColor(const std::string& text, Color& out) {
    // The length check comes first and also makes the loop below sound: after the '#' there are 6
    // or 8 characters, so text[i + 1] always exists.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // Alpha starts at 1, so the six-digit form is opaque without a case of its own.
    std::array<float, 4> channels{1, 1, 1, 1};
    // `i` walks the pairs at 1, 3, 5 and perhaps 7 while `channel` counts 0 to 3. "#ff8000" gives
    // 255, 128 and 0, so the colour is 1, about 0.502, 0, with alpha left at 1.
    for (size_t i = 1, channel = 0; i < text.size(); i += 2, ++channel) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) return false;
        channels[channel] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// Accepts three or four numbers, alpha being 1 when left out. Like the hex form, it writes `out`
// only once every channel has passed.
bool ParseColorArray(const ContentValue& value, Color& out) {
    if (!value.IsArray() || (value.Size() != 3 && value.Size() != 4)) return false;
    std::array<float, 4> channels{1, 1, 1, 1};
    for (size_t i = 0; i < value.Size(); ++i) {
        const ContentValue channel = value[i];
        if (!channel.IsNumber()) return false;
        channels[i] = channel.AsFloat();
        // Channels are fractions, so a colour written in bytes such as [255, 128, 0] is refused
        // here instead of being clamped or scaled.
        if (channels[i] < 0 || channels[i] > 1) return false;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

}  // namespace

// Reports the mismatch at the value's own place and always returns false, so that a codec can end
// with `return FailExpected(...)` or put it on the right of `||`.
bool FailExpected(LoadContext& ctx, std::string_view expected, const ContentValue& value) {
    ctx.Fail(value.Pointer(), "expected " + std::string(expected) + ", found " + value.Describe());
    return false;
}

// Reports each unlisted key, not just the first, so one load shows every misspelling. A value that
// is not an object has no members and passes, so callers check the kind themselves.
bool CheckKnownKeys(const ContentValue& object, std::initializer_list<std::string_view> known, LoadContext& ctx) {
    bool ok = true;
    for (const ContentMember& member : object.Members()) {
        // Keys starting with an underscore are let through unchecked, whatever they hold.
        if (member.key.starts_with('_')) continue;
        bool listed = false;
        for (std::string_view name : known) listed = listed || name == member.key;
        if (!listed) {
            ctx.Fail(member.value.Pointer(),
                     "unknown key " + QuoteForMessage(member.key) + " (expected one of " + JoinNames(known) + ")");
            ok = false;
        }
    }
    return ok;
}

// Turns a type's mangled name into the bare class name: "tusk::Counter" has its last "::" at index
// 4, so the text from index 6, "Counter", is returned. A name without "::" comes back whole.
std::string ShortClassName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so it must be released with std::free, not
    // delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    // If demangling fails, the raw name from type_info is used, so the result is still some text
    // for a message.
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    const size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

// The Expected texts are phrases that fit after "expected " in a message, which is where
// FailExpected puts them.
std::string FieldCodec<int>::Expected() { return "an integer"; }

bool FieldCodec<int>::Read(const ContentValue& value, int& out, LoadContext& ctx) {
    // The test is on how the number is written, so 3.0 and 3e0 are refused although their value is
    // whole.
    if (!value.IsInteger()) return FailExpected(ctx, Expected(), value);
    // The limits are held as 64-bit values so that the comparison happens before any narrowing.
    constexpr int64_t lowest = std::numeric_limits<int>::min();
    constexpr int64_t highest = std::numeric_limits<int>::max();
    const std::optional<int64_t> integer = value.AsInt64();
    // Two ways to be too large: an integer beyond 64 signed bits arrives as nullopt, and one such
    // as 3000000000 fits there but not in a 32-bit int. Both get the message with the range,
    // because "expected an integer" would not tell the writer what is wrong.
    if (!integer || *integer < lowest || *integer > highest) {
        return FailExpected(ctx, "an integer from " + std::to_string(lowest) + " to " + std::to_string(highest), value);
    }
    out = static_cast<int>(*integer);
    return true;
}

std::string FieldCodec<float>::Expected() { return "a number"; }

bool FieldCodec<float>::Read(const ContentValue& value, float& out, LoadContext& ctx) {
    // Integers count as numbers here, so 2 and 2.0 are both accepted.
    if (!value.IsNumber()) return FailExpected(ctx, Expected(), value);
    out = value.AsFloat();
    return true;
}

std::string FieldCodec<double>::Expected() { return "a number"; }

bool FieldCodec<double>::Read(const ContentValue& value, double& out, LoadContext& ctx) {
    if (!value.IsNumber()) return FailExpected(ctx, Expected(), value);
    out = value.AsDouble();
    return true;
}

std::string FieldCodec<bool>::Expected() { return "true or false"; }

bool FieldCodec<bool>::Read(const ContentValue& value, bool& out, LoadContext& ctx) {
    // Nothing is converted: 0, 1 and "true" are all refused.
    if (!value.IsBool()) return FailExpected(ctx, Expected(), value);
    out = value.AsBool();
    return true;
}

std::string FieldCodec<std::string>::Expected() { return "a string"; }

bool FieldCodec<std::string>::Read(const ContentValue& value, std::string& out, LoadContext& ctx) {
    if (!value.IsString()) return FailExpected(ctx, Expected(), value);
    out = value.AsString();
    return true;
}

std::string FieldCodec<Vec2>::Expected() { return "an array of 2 numbers"; }

bool FieldCodec<Vec2>::Read(const ContentValue& value, Vec2& out, LoadContext& ctx) {
    // FailExpected runs only when ReadFloats returns false, and returns false itself, so the
    // expression is both the result and the report.
    return ReadFloats(value, out) || FailExpected(ctx, Expected(), value);
}

std::string FieldCodec<Vec3>::Expected() { return "an array of 3 numbers"; }

bool FieldCodec<Vec3>::Read(const ContentValue& value, Vec3& out, LoadContext& ctx) {
    return ReadFloats(value, out) || FailExpected(ctx, Expected(), value);
}

std::string FieldCodec<Vec4>::Expected() { return "an array of 4 numbers"; }

bool FieldCodec<Vec4>::Read(const ContentValue& value, Vec4& out, LoadContext& ctx) {
    return ReadFloats(value, out) || FailExpected(ctx, Expected(), value);
}

std::string FieldCodec<Color>::Expected() {
    return "a colour: [r, g, b] or [r, g, b, a] with each channel 0..1, or \"#rrggbb\" or \"#rrggbbaa\"";
}

bool FieldCodec<Color>::Read(const ContentValue& value, Color& out, LoadContext& ctx) {
    // The kind of the value picks the parser: a string must be a hex colour, and anything else
    // goes to ParseColorArray, which turns away whatever is not an array. Both failures share one
    // message listing every accepted form.
    const bool ok = value.IsString() ? ParseHexColor(value.AsString(), out) : ParseColorArray(value, out);
    return ok || FailExpected(ctx, Expected(), value);
}

std::string FieldCodec<Quat>::Expected() { return "Euler angles in degrees, an array of 3 numbers"; }

// The file holds three angles in degrees, never the four quaternion components; an array of 4
// numbers fails the size check in ReadFloats.
bool FieldCodec<Quat>::Read(const ContentValue& value, Quat& out, LoadContext& ctx) {
    Vec3 degrees;
    if (!ReadFloats(value, degrees)) return FailExpected(ctx, Expected(), value);
    out = QuatFromEulerDegrees(degrees);
    return true;
}

std::string FieldCodec<const Template*>::Expected() { return "a template name, or null"; }

bool FieldCodec<const Template*>::Read(const ContentValue& value, const Template*& out, LoadContext& ctx) {
    // Cleared first, so null in the file and every failure leave a null template. The other codecs
    // above keep the old value on failure.
    out = nullptr;
    if (value.IsNull()) return true;
    if (!value.IsString()) return FailExpected(ctx, Expected(), value);
    // Looked up at once, not deferred as object ids are, since a template is found by name and not
    // among the objects being built.
    out = ctx.FindTemplate(value.AsString());
    if (!out) ctx.Fail(value.Pointer(), UnknownTemplateMessage(value.AsString()));
    return out != nullptr;
}

namespace content_detail {

// Checks an object id now and looks the object up in a deferred step. True therefore means only
// that the value has the right form; an id that matches nothing is reported later, through the
// context the step is given. Null is accepted without calling `resolve`, so the target keeps what
// it had.
bool ReadObjectId(const ContentValue& value, LoadContext& ctx, const std::string& expected,
                  std::function<void(GameObject&, LoadContext&, const std::string&)> resolve) {
    if (value.IsNull()) return true;
    if (!value.IsString() || value.AsString().empty()) return FailExpected(ctx, expected, value);
    // The id may name an object further down the file, which does not exist yet. The step outlives
    // this call, so it holds copies; `at` is only a view and needs the document to be alive when
    // the step runs.
    ctx.Defer(
        [id = value.AsString(), at = value, expected, resolve = std::move(resolve)](LoadContext& late) {
            if (GameObject* object = late.FindObject(id)) {
                resolve(*object, late, id);
            } else {
                late.Fail(at.Pointer(), DanglingMessage(id, expected));
            }
        });
    return true;
}

// Matches the exact dynamic type, so a component of a class derived from `type` does not count.
// With several of the same type, the first in the object's order is returned; null when there is
// none.
Component* FindComponentOfType(const GameObject& object, const ComponentType& type) {
    for (const auto& component : object.Components())
        if (std::type_index(typeid(*component)) == type.type) return component.get();
    return nullptr;
}

}  // namespace content_detail

namespace {

// Decides which keys a binding may have, which shape a message shows and how the method is called.
// Only a click may carry "argument" or use the "setActive" form.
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

// Reads one required string of a binding.
bool ReadBindingName(const ContentValue& binding, const char* key, EventKind kind, LoadContext& ctx, std::string& out) {
    const ContentValue found = binding.Find(key);
    if (!found) {
        // Placed at the binding, because an absent value has the pointer "" and the message would
        // seem to be about the whole file.
        ctx.Fail(binding.Pointer(),
                 "missing \"" + std::string(key) + "\" (expected " + std::string(ShapeOf(kind)) + ")");
        return false;
    }
    return FieldCodec<std::string>::Read(found, out, ctx);
}

// Words the method's parameter for messages, to follow "method \"X\" of T ".
std::string ParameterOf(const ComponentType::MethodInfo& method) {
    if (method.callBool) return "takes a bool";
    if (method.callInt) return "takes an int";
    if (method.callString) return "takes a string";
    return "takes no arguments";
}

// Finds the method by name, or reports the names the type does bind and returns null.
const ComponentType::MethodInfo* FindBindableMethod(const ComponentType& type, const std::string& name,
                                                    LoadContext& ctx, const ContentValue& at) {
    const ComponentType::MethodInfo* method = type.FindMethod(name);
    if (!method) {
        std::vector<std::string> known;
        for (const auto& m : type.methods) known.push_back(m.name);
        ctx.Fail(at.Pointer(), type.name + " has no bindable method \"" + name + "\"" +
                              (known.empty() ? " (it binds no methods)" : " (known: " + JoinNames(known) + ")"));
    }
    return method;
}

// The call a click makes: the method without arguments, or with the binding's argument when
// the method's parameter has the argument's type.
MethodCall ClickCall(const ComponentType& type, const ComponentType::MethodInfo& method, const ContentValue& binding,
                     LoadContext& ctx) {
    const std::string where = "method \"" + method.name + "\" of " + type.name + " " + ParameterOf(method);
    const ContentValue argument = binding.Find("argument");
    if (!argument) {
        // The stored function is copied into the lambda, so the call does not depend on `method`
        // afterwards.
        if (method.call) return [call = method.call](Component& c, bool) { call(c); };
        ctx.Fail(PointerChild(binding.Pointer(), "method"),
                 where + " (expected a method without arguments, or an \"argument\" for it)");
        return {};
    }
    // Each branch needs both the argument's kind and a matching function on the method. Any other
    // pairing, such as 2.5 for an int method, falls through to the shared message at the end.
    if (argument.IsInteger() && method.callInt) {
        int value = 0;
        // Reading through the int codec adds its range check and message. The empty MethodCall
        // returned on failure tests false, which is how ReadMethodBinding learns of it.
        if (!FieldCodec<int>::Read(argument, value, ctx)) return {};
        return [call = method.callInt, value](Component& c, bool) { call(c, value); };
    }
    if (argument.IsString() && method.callString) {
        return [call = method.callString, value = argument.AsString()](Component& c, bool) { call(c, value); };
    }
    if (argument.IsBool() && method.callBool) {
        return [call = method.callBool, value = argument.AsBool()](Component& c, bool) { call(c, value); };
    }
    ctx.Fail(argument.Pointer(), where + ", but the argument is " + argument.Describe());
    return {};
}

// The call a toggle makes: a bool method given the toggle's state, or a method without
// arguments that reads the toggle itself.
MethodCall ToggleCall(const ComponentType& type, const ComponentType::MethodInfo& method, const ContentValue& binding,
                      LoadContext& ctx) {
    // The bool function already has the shape of a MethodCall, so the toggle's state reaches the
    // method as its argument. It is tried before the form without arguments, which drops the
    // state.
    if (method.callBool) return method.callBool;
    if (method.call) return [call = method.call](Component& c, bool) { call(c); };
    ctx.Fail(binding.Find("method").Pointer(), "method \"" + method.name + "\" of " + type.name + " " +
                                                  ParameterOf(method) + " (expected a method taking a bool or none)");
    return {};
}

// {"target": id, "setActive": bool}: a click that shows or hides an object of the file.
bool ReadActivation(const ContentValue& binding, LoadContext& ctx, const Attach& attach) {
    // `ok` stands on the right of && in the lines below so that each check runs and reports even
    // after an earlier one failed.
    bool ok = CheckKnownKeys(binding, {"target", "setActive"}, ctx);
    std::string target;
    bool active = false;
    ok = ReadBindingName(binding, "target", EventKind::Click, ctx, target) && ok;
    ok = FieldCodec<bool>::Read(binding.Find("setActive"), active, ctx) && ok;
    if (!ok) return false;
    // The target may be built later than this binding, so it is looked up in a deferred step, and
    // the listener is attached only if it is found.
    ctx.Defer([target, active, attach, at = binding.Find("target")](LoadContext& late) {
        GameObject* object = late.FindObject(target);
        if (!object) {
            late.Fail(at.Pointer(), DanglingMessage(target, "the id of an object of this file"));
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
bool ReadMethodBinding(const ContentValue& binding, LoadContext& ctx, EventKind kind, const Attach& attach) {
    // A toggle binding with "argument" or "setActive" fails here as having an unknown key.
    bool ok = kind == EventKind::Click ? CheckKnownKeys(binding, {"target", "component", "method", "argument"}, ctx)
                                       : CheckKnownKeys(binding, {"target", "component", "method"}, ctx);
    std::string target, typeName, methodName;
    ok = ReadBindingName(binding, "target", kind, ctx, target) && ok;
    ok = ReadBindingName(binding, "component", kind, ctx, typeName) && ok;
    ok = ReadBindingName(binding, "method", kind, ctx, methodName) && ok;
    // Stops only after all three names were tried; the checks below need every one of them.
    if (!ok) return false;

    const ComponentType* type = ctx.Registry().Find(typeName);
    if (!type) {
        ctx.Fail(binding.Find("component").Pointer(), UnknownTypeMessage(ctx.Registry(), typeName));
        return false;
    }
    const ComponentType::MethodInfo* method = FindBindableMethod(*type, methodName, ctx, binding.Find("method"));
    if (!method) return false;
    MethodCall call =
        kind == EventKind::Click ? ClickCall(*type, *method, binding, ctx) : ToggleCall(*type, *method, binding, ctx);
    // ClickCall or ToggleCall has already reported why there is no call.
    if (!call) return false;

    // `type` is kept as a pointer, so the registry's entry must still be there when the step runs.
    // The listener attached below holds only the Ref and the call.
    ctx.Defer([target, type, call, attach, at = binding.Find("target")](LoadContext& late) {
        GameObject* object = late.FindObject(target);
        if (!object) {
            late.Fail(at.Pointer(), DanglingMessage(target, "the id of an object of this file with a " + type->name));
        } else if (Component* component = content_detail::FindComponentOfType(*object, *type)) {
            // Through a Ref: a click after the target is gone does nothing.
            attach([ref = Ref<Component>(component), call](bool state) {
                if (Component* live = ref.Get()) call(*live, state);
            });
        } else {
            // The object exists but lacks the component, which gets its own message so that the
            // writer does not search for a misspelt id.
            late.Fail(at.Pointer(), "object \"" + target + "\" has no " + type->name +
                                        " (expected the id of an object with a " + type->name + ")");
        }
    });
    return true;
}

// Checks every binding and returns whether all passed. Each good one defers its own step even when
// a neighbour is bad, so a false result does not mean that nothing will be attached. An empty
// array is valid and attaches nothing.
bool ReadBindings(const ContentValue& value, LoadContext& ctx, EventKind kind, const std::string& expected,
                  const Attach& attach) {
    if (!value.IsArray()) return FailExpected(ctx, expected, value);
    bool ok = true;
    for (const ContentValue binding : value.Elements()) {
        if (!binding.IsObject()) {
            // FailExpected is called first and returns false, so `ok` turns false and stays so for
            // the rest of the list.
            ok = FailExpected(ctx, ShapeOf(kind), binding) && ok;
        } else if (kind == EventKind::Click && binding.Contains("setActive")) {
            // The mere presence of "setActive" picks this form, so a binding that also has
            // "method" gets that key reported as unknown.
            ok = ReadActivation(binding, ctx, attach) && ok;
        } else {
            ok = ReadMethodBinding(binding, ctx, kind, attach) && ok;
        }
    }
    return ok;
}

}  // namespace

std::string FieldCodec<Event<>>::Expected() { return "an array of click bindings, each " + std::string(kClickBindingShape); }

// The attach function holds a reference to `out` and is called from deferred steps, so the event
// must stay at the same address until those have run. A click has no state, so each action is
// given false. Listeners are added to those already in `out`; nothing is cleared.
bool FieldCodec<Event<>>::Read(const ContentValue& value, Event<>& out, LoadContext& ctx) {
    return ReadBindings(value, ctx, EventKind::Click, Expected(),
                        [&out](Action action) { out.AddListener([action] { action(false); }); });
}

std::string FieldCodec<Event<bool>>::Expected() {
    return "an array of bindings to methods taking a bool or none, each " + std::string(kBindingShape);
}

// Works as the click version does, with the same need for `out` to stay in place, but passes on
// the state the event fires with.
bool FieldCodec<Event<bool>>::Read(const ContentValue& value, Event<bool>& out, LoadContext& ctx) {
    return ReadBindings(value, ctx, EventKind::Toggle, Expected(),
                        [&out](Action action) { out.AddListener([action](bool on) { action(on); }); });
}

}  // namespace tusk
