// Animation content: reading clips, controllers and timelines, and finding them from component fields.
#include "engine/anim/anim_content.h"

#include <algorithm>
#include <initializer_list>
#include <set>
#include <vector>

#include "engine/anim/animation_system.h"
#include "engine/content/json_pointer.h"
#include "engine/core/engine.h"

namespace tusk {
namespace {

using nlohmann::json;

// Collects every problem of one document; each read says whether it went well.
class DocumentReader {
public:
    bool Fail(const std::string& pointer, const std::string& message) {
        problems.push_back((pointer.empty() ? "/" : pointer) + ": " + message);
        return false;
    }
    bool Failed() const { return !problems.empty(); }
    Error Outcome() const {
        std::string message;
        for (const std::string& problem : problems) message += (message.empty() ? "" : "; ") + problem;
        return Error{message};
    }

    bool Object(const json& value, const std::string& pointer, std::initializer_list<std::string_view> known) {
        if (!value.is_object()) return Fail(pointer, "expected an object, found " + DescribeJson(value));
        bool ok = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (it.key().starts_with('_') || std::find(known.begin(), known.end(), it.key()) != known.end()) continue;
            ok = Fail(PointerChild(pointer, it.key()), "unknown key \"" + it.key() + "\"");
        }
        return ok;
    }
    // Optional keys: `out` keeps its value when the key is absent.
    void Number(const json& object, const char* key, const std::string& pointer, float& out) {
        if (!object.contains(key)) return;
        const json& value = object[key];
        if (value.is_number()) {
            out = value.get<float>();
        } else {
            Fail(PointerChild(pointer, key), "expected a number, found " + DescribeJson(value));
        }
    }
    void Flag(const json& object, const char* key, const std::string& pointer, bool& out) {
        if (!object.contains(key)) return;
        const json& value = object[key];
        if (value.is_boolean()) {
            out = value.get<bool>();
        } else {
            Fail(PointerChild(pointer, key), "expected true or false, found " + DescribeJson(value));
        }
    }
    bool Text(const json& object, const char* key, const std::string& pointer, std::string& out, bool required) {
        if (!object.contains(key)) return !required || Fail(pointer, std::string("\"") + key + "\" is missing");
        const json& value = object[key];
        if (!value.is_string())
            return Fail(PointerChild(pointer, key), "expected a string, found " + DescribeJson(value));
        out = value.get<std::string>();
        return true;
    }
    const json* Array(const json& object, const char* key, const std::string& pointer) {
        if (!object.contains(key)) return nullptr;
        const json& value = object[key];
        if (value.is_array()) return &value;
        Fail(PointerChild(pointer, key), "expected an array, found " + DescribeJson(value));
        return nullptr;
    }

    void Keys(const json& object, const char* key, const std::string& pointer, KeyTrack& out) {
        const json* keys = Array(object, key, pointer);
        if (!keys) return;
        std::vector<KeyTrack::Key> read;
        for (size_t i = 0; i < keys->size(); ++i) {
            const json& k = (*keys)[i];
            const std::string at = PointerChild(PointerChild(pointer, key), i);
            KeyTrack::Key parsed;
            if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !ReadVec3(k[1], parsed.value)) {
                Fail(at, "expected [time, [x, y, z]], found " + DescribeJson(k));
                continue;
            }
            parsed.time = k[0].get<float>();
            if (!read.empty() && parsed.time <= read.back().time) Fail(at, "keys must come in order of time");
            read.push_back(parsed);
        }
        if (!Failed()) out = KeyTrack(std::move(read));
    }
    void Curves(const json& object, const std::string& pointer, TransformCurves& out) {
        Keys(object, "position", pointer, out.position);
        Keys(object, "rotation", pointer, out.rotation);
        Keys(object, "scale", pointer, out.scale);
    }

private:
    static bool ReadVec3(const json& value, Vec3& out) {
        if (!value.is_array() || value.size() != 3) return false;
        for (int i = 0; i < 3; ++i) {
            if (!value[i].is_number()) return false;
            out[i] = value[i].get<float>();
        }
        return true;
    }

    std::vector<std::string> problems;
};

AnimationClip::Curve ReadCurve(DocumentReader& reader, const json& entry, const std::string& pointer) {
    AnimationClip::Curve curve;
    if (!reader.Object(entry, pointer, {"path", "position", "rotation", "scale"})) return curve;
    reader.Text(entry, "path", pointer, curve.path, false);
    reader.Curves(entry, pointer, curve.curves);
    return curve;
}

AnimatorController::State ReadState(DocumentReader& reader, const json& entry, const std::string& pointer,
                                    const ClipLookup& findClip) {
    AnimatorController::State state;
    if (!reader.Object(entry, pointer, {"name", "clip", "speed"})) return state;
    reader.Text(entry, "name", pointer, state.name, true);
    reader.Number(entry, "speed", pointer, state.speed);
    std::string clipName;
    if (reader.Text(entry, "clip", pointer, clipName, false) && !clipName.empty()) {
        Result<std::shared_ptr<const AnimationClip>> clip = findClip(clipName);
        if (clip) {
            state.clip = clip.Value();
        } else {
            reader.Fail(PointerChild(pointer, "clip"), clip.ErrorMessage());
        }
    }
    return state;
}

AnimatorController::Transition ReadTransition(DocumentReader& reader, const json& entry, const std::string& pointer,
                                              const std::set<std::string>& states) {
    AnimatorController::Transition transition;
    if (!reader.Object(entry, pointer, {"from", "to", "trigger", "fade"})) return transition;
    reader.Text(entry, "from", pointer, transition.from, false);
    reader.Text(entry, "to", pointer, transition.to, true);
    reader.Text(entry, "trigger", pointer, transition.trigger, true);
    reader.Number(entry, "fade", pointer, transition.fadeSeconds);
    for (const std::string* name : {&transition.from, &transition.to})
        if (!name->empty() && !states.contains(*name)) reader.Fail(pointer, "there is no state \"" + *name + "\"");
    return transition;
}

TimelineAsset::Track ReadTrack(DocumentReader& reader, const json& entry, const std::string& pointer) {
    TimelineAsset::Track track;
    if (!reader.Object(entry, pointer, {"name", "position", "rotation", "scale", "active"})) return track;
    reader.Text(entry, "name", pointer, track.name, true);
    reader.Curves(entry, pointer, track.curves);
    if (const json* spans = reader.Array(entry, "active", pointer)) {
        for (size_t i = 0; i < spans->size(); ++i) {
            const json& s = (*spans)[i];
            if (!s.is_array() || s.size() != 2 || !s[0].is_number() || !s[1].is_number() || s[1] < s[0]) {
                reader.Fail(PointerChild(PointerChild(pointer, "active"), i),
                            "expected [start, end] with end not before start, found " + DescribeJson(s));
                continue;
            }
            track.active.push_back({s[0].get<float>(), s[1].get<float>()});
        }
    }
    return track;
}

// The clip, controller or timeline named by a field: a name, or null for none.
template <class T>
bool ReadNamed(const json& value, std::shared_ptr<const T>& out, LoadContext& ctx, const std::string& pointer,
               const std::string& expected,
               const std::function<Result<std::shared_ptr<const T>>(std::string_view)>& load) {
    if (value.is_null()) {
        out = nullptr;
        return true;
    }
    if (!value.is_string()) return FailExpected(ctx, pointer, expected, value);
    Result<std::shared_ptr<const T>> loaded = load(value.get_ref<const std::string&>());
    if (!loaded) {
        ctx.Fail(pointer, loaded.ErrorMessage());
        return false;
    }
    out = loaded.Value();
    return true;
}

template <class T>
Result<std::shared_ptr<const T>> LoadDocument(std::string_view folder, std::string_view name, LoadContext& ctx,
                                              const std::function<Result<T>(const json&)>& parse) {
    const std::string file = std::string(folder) + "/" + std::string(name) + ".json";
    const json* document = ctx.FindDocument(folder, name);
    if (!document) return Error{"there is no " + file};
    Result<T> parsed = parse(*document);
    if (!parsed) return Error{file + ": " + parsed.ErrorMessage()};
    return std::make_shared<const T>(std::move(parsed.Value()));
}

}  // namespace

Result<AnimationClip> ParseClip(const json& document, std::string name) {
    DocumentReader reader;
    AnimationClip clip;
    clip.name = std::move(name);
    if (!reader.Object(document, "", {"loop", "length", "curves"})) return reader.Outcome();
    reader.Flag(document, "loop", "", clip.loop);
    if (const json* curves = reader.Array(document, "curves", ""))
        for (size_t i = 0; i < curves->size(); ++i)
            clip.curves.push_back(ReadCurve(reader, (*curves)[i], PointerChild("/curves", i)));
    for (const AnimationClip::Curve& curve : clip.curves) clip.length = std::max(clip.length, curve.curves.EndTime());
    reader.Number(document, "length", "", clip.length);
    if (reader.Failed()) return reader.Outcome();
    return clip;
}

Result<AnimatorController> ParseAnimatorController(const json& document, std::string name, const ClipLookup& findClip) {
    DocumentReader reader;
    AnimatorController controller;
    controller.name = std::move(name);
    if (!reader.Object(document, "", {"defaultState", "states", "transitions"})) return reader.Outcome();
    std::set<std::string> stateNames;
    if (const json* states = reader.Array(document, "states", "")) {
        for (size_t i = 0; i < states->size(); ++i) {
            const std::string pointer = PointerChild("/states", i);
            controller.states.push_back(ReadState(reader, (*states)[i], pointer, findClip));
            if (!stateNames.insert(controller.states.back().name).second)
                reader.Fail(pointer, "a second state named \"" + controller.states.back().name + "\"");
        }
    }
    if (controller.states.empty()) reader.Fail("/states", "an animator needs at least one state");
    if (!controller.states.empty()) controller.defaultState = controller.states.front().name;
    if (reader.Text(document, "defaultState", "", controller.defaultState, false) &&
        !stateNames.contains(controller.defaultState))
        reader.Fail("/defaultState", "there is no state \"" + controller.defaultState + "\"");
    if (const json* transitions = reader.Array(document, "transitions", ""))
        for (size_t i = 0; i < transitions->size(); ++i)
            controller.transitions.push_back(
                ReadTransition(reader, (*transitions)[i], PointerChild("/transitions", i), stateNames));
    if (reader.Failed()) return reader.Outcome();
    return controller;
}

Result<TimelineAsset> ParseTimeline(const json& document, std::string name) {
    DocumentReader reader;
    TimelineAsset timeline;
    timeline.name = std::move(name);
    if (!reader.Object(document, "", {"duration", "tracks"})) return reader.Outcome();
    if (const json* tracks = reader.Array(document, "tracks", ""))
        for (size_t i = 0; i < tracks->size(); ++i)
            timeline.tracks.push_back(ReadTrack(reader, (*tracks)[i], PointerChild("/tracks", i)));
    for (const TimelineAsset::Track& track : timeline.tracks) {
        timeline.duration = std::max(timeline.duration, track.curves.EndTime());
        for (const TimelineAsset::Span& span : track.active) timeline.duration = std::max(timeline.duration, span.end);
    }
    reader.Number(document, "duration", "", timeline.duration);
    if (reader.Failed()) return reader.Outcome();
    return timeline;
}

Result<std::shared_ptr<const AnimationClip>> LoadClip(std::string_view name, LoadContext& ctx) {
    // Content is read inside a running engine; without an animation system clips are simply not shared.
    AnimationSystem* system = Engine::Current().GetSystem<AnimationSystem>();
    if (system)
        if (std::shared_ptr<const AnimationClip> known = system->Clips().Find(name)) return known;
    Result<std::shared_ptr<const AnimationClip>> loaded = LoadDocument<AnimationClip>(
        "clips", name, ctx, [name](const json& document) { return ParseClip(document, std::string(name)); });
    if (loaded && system) system->Clips().Add(loaded.Value());
    return loaded;
}

std::string FieldCodec<std::shared_ptr<const AnimationClip>>::Expected() {
    return "a clip name (content/clips/<name>.json), or null";
}

bool FieldCodec<std::shared_ptr<const AnimationClip>>::Read(const json& value,
                                                            std::shared_ptr<const AnimationClip>& out, LoadContext& ctx,
                                                            const std::string& pointer) {
    return ReadNamed<AnimationClip>(value, out, ctx, pointer, Expected(),
                                    [&ctx](std::string_view name) { return LoadClip(name, ctx); });
}

std::string FieldCodec<std::shared_ptr<const AnimatorController>>::Expected() {
    return "an animator name (content/animators/<name>.json), or null";
}

bool FieldCodec<std::shared_ptr<const AnimatorController>>::Read(const json& value,
                                                                 std::shared_ptr<const AnimatorController>& out,
                                                                 LoadContext& ctx, const std::string& pointer) {
    return ReadNamed<AnimatorController>(value, out, ctx, pointer, Expected(), [&ctx](std::string_view name) {
        return LoadDocument<AnimatorController>("animators", name, ctx, [&ctx, name](const json& document) {
            return ParseAnimatorController(document, std::string(name),
                                           [&ctx](std::string_view clip) { return LoadClip(clip, ctx); });
        });
    });
}

std::string FieldCodec<std::shared_ptr<const TimelineAsset>>::Expected() {
    return "a timeline name (content/timelines/<name>.json), or null";
}

bool FieldCodec<std::shared_ptr<const TimelineAsset>>::Read(const json& value,
                                                            std::shared_ptr<const TimelineAsset>& out, LoadContext& ctx,
                                                            const std::string& pointer) {
    return ReadNamed<TimelineAsset>(value, out, ctx, pointer, Expected(), [&ctx](std::string_view name) {
        return LoadDocument<TimelineAsset>("timelines", name, ctx, [name](const json& document) {
            return ParseTimeline(document, std::string(name));
        });
    });
}

std::string FieldCodec<TimelinePlayer::Binding>::Expected() {
    return "{\"track\": <track name>, \"object\": <object id>}";
}

bool FieldCodec<TimelinePlayer::Binding>::Read(const json& value, TimelinePlayer::Binding& out, LoadContext& ctx,
                                               const std::string& pointer) {
    if (!value.is_object()) return FailExpected(ctx, pointer, Expected(), value);
    bool ok = CheckKnownKeys(value, pointer, {"track", "object"}, ctx);
    if (!value.contains("track") || !value.contains("object")) {
        return FailExpected(ctx, pointer, Expected(), value);
    }
    ok = FieldCodec<std::string>::Read(value["track"], out.track, ctx, PointerChild(pointer, "track")) && ok;
    ok = FieldCodec<Ref<GameObject>>::Read(value["object"], out.object, ctx, PointerChild(pointer, "object")) && ok;
    return ok;
}

}  // namespace tusk
