// Animation content: reading clips, controllers and timelines, and finding them from component fields.
#include "engine/anim/anim_content.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <set>
#include <vector>

#include "engine/anim/animation_system.h"
#include "engine/core/engine.h"

namespace tusk {
namespace {

// Collects every problem of one document; each read says whether it went well.
class DocumentReader {
public:
    // Always returns false, so a caller can record a problem and hand back failure in one
    // expression. The document's root has an empty pointer, which is shown as "/".
    bool Fail(const std::string& pointer, const std::string& message) {
        problems.push_back((pointer.empty() ? "/" : pointer) + ": " + message);
        return false;
    }
    bool Failed() const { return !problems.empty(); }
    // Joins the problems in the order they were found, as in "/loop: ...; /length: ...". Call it
    // only after a failure: with no problems it would still make an Error, with an empty message.
    Error Outcome() const {
        std::string message;
        for (const std::string& problem : problems) message += (message.empty() ? "" : "; ") + problem;
        return Error{message};
    }

    // Checks the shape of an object before its fields are read. The loop goes on after an unknown
    // key so that each one is reported. Callers stop on false, so the fields of an object with an
    // unknown key are not examined further.
    bool Object(const ContentValue& value, std::initializer_list<std::string_view> known) {
        if (!value.IsObject()) return Fail(value.Pointer(), "expected an object, found " + value.Describe());
        bool ok = true;
        for (const ContentMember& member : value.Members()) {
            // Keys that start with an underscore are accepted anywhere and never reported.
            if (member.key.starts_with('_') || std::find(known.begin(), known.end(), member.key) != known.end())
                continue;
            ok = Fail(member.value.Pointer(), "unknown key \"" + std::string(member.key) + "\"");
        }
        return ok;
    }
    // Optional keys: `out` keeps its value when the key is absent.
    void Number(const ContentValue& object, const char* key, float& out) {
        const ContentValue value = object.Find(key);
        if (!value) return;
        if (value.IsNumber()) {
            out = value.AsFloat();
        } else {
            // A value of the wrong type is reported and `out` keeps what it had; the caller learns
            // of it through Failed().
            Fail(value.Pointer(), "expected a number, found " + value.Describe());
        }
    }
    void Flag(const ContentValue& object, const char* key, bool& out) {
        const ContentValue value = object.Find(key);
        if (!value) return;
        if (value.IsBool()) {
            out = value.AsBool();
        } else {
            Fail(value.Pointer(), "expected true or false, found " + value.Describe());
        }
    }
    bool Text(const ContentValue& object, const char* key, std::string& out, bool required) {
        const ContentValue value = object.Find(key);
        // An absent optional key counts as success and leaves `out` alone, so true does not mean
        // that text was read. A missing required key is reported at the object, since there is no
        // value to point at.
        if (!value) return !required || Fail(object.Pointer(), std::string("\"") + key + "\" is missing");
        if (!value.IsString()) return Fail(value.Pointer(), "expected a string, found " + value.Describe());
        out = value.AsString();
        return true;
    }
    // The array under `key`; absent when the key is missing or (reported) not an array.
    ContentValue Array(const ContentValue& object, const char* key) {
        const ContentValue value = object.Find(key);
        if (!value || value.IsArray()) return value;
        Fail(value.Pointer(), "expected an array, found " + value.Describe());
        // Callers loop over the result's elements without testing it, so an absent value has to
        // behave as an empty list.
        return {};
    }

    // Reads keys such as [0.5, [0, 1, 0]]. A malformed key is reported and skipped, so one pass
    // finds the problems of the later keys too.
    void Keys(const ContentValue& object, const char* key, KeyTrack& out) {
        const ContentValue keys = Array(object, key);
        if (!keys) return;
        std::vector<KeyTrack::Key> read;
        for (const ContentValue k : keys.Elements()) {
            KeyTrack::Key parsed;
            // The size test must come before the indexing. A failed ReadVec3 may have filled part
            // of the value, but that key is then dropped.
            if (!k.IsArray() || k.Size() != 2 || !k[0].IsNumber() || !ReadVec3(k[1], parsed.value)) {
                Fail(k.Pointer(), "expected [time, [x, y, z]], found " + k.Describe());
                continue;
            }
            parsed.time = k[0].AsFloat();
            // Times must strictly increase, so a repeated time is refused as well. The late key is
            // still appended and becomes the new reference: for times 0, 2, 1, 1.5 only the 1 is
            // reported.
            if (!read.empty() && parsed.time <= read.back().time) Fail(k.Pointer(), "keys must come in order of time");
            read.push_back(parsed);
        }
        // Failed() covers the whole document, so an earlier problem elsewhere also leaves the
        // track unset. No harm comes of that, since the parse then ends in an error, and a
        // KeyTrack is never built from keys out of order.
        if (!Failed()) out = KeyTrack(std::move(read));
    }
    // All three tracks use the same key format, so a rotation is also given as three numbers. A
    // track that is absent keeps its default.
    void Curves(const ContentValue& object, TransformCurves& out) {
        Keys(object, "position", out.position);
        Keys(object, "rotation", out.rotation);
        Keys(object, "scale", out.scale);
    }

private:
    // Components are written as they are read, so `out` may be half changed when this returns
    // false.
    static bool ReadVec3(const ContentValue& value, Vec3& out) {
        if (!value.IsArray() || value.Size() != 3) return false;
        for (int i = 0; i < 3; ++i) {
            const ContentValue component = value[static_cast<size_t>(i)];
            if (!component.IsNumber()) return false;
            out[i] = component.AsFloat();
        }
        return true;
    }

    std::vector<std::string> problems;
};

// The Read functions here return whatever they have when something is wrong. The problem is held
// by the reader, and the Parse function that owns the reader discards the whole result.
AnimationClip::Curve ReadCurve(DocumentReader& reader, const ContentValue& entry) {
    AnimationClip::Curve curve;
    if (!reader.Object(entry, {"path", "position", "rotation", "scale"})) return curve;
    reader.Text(entry, "path", curve.path, false);
    reader.Curves(entry, curve.curves);
    return curve;
}

// A state may have no clip: with the key absent or empty the pointer stays null and nothing is
// reported.
AnimatorController::State ReadState(DocumentReader& reader, const ContentValue& entry, const ClipLookup& findClip) {
    AnimatorController::State state;
    if (!reader.Object(entry, {"name", "clip", "speed"})) return state;
    reader.Text(entry, "name", state.name, true);
    reader.Number(entry, "speed", state.speed);
    std::string clipName;
    // Text also returns true when the key is absent, hence the test for an empty name before the
    // lookup.
    if (reader.Text(entry, "clip", clipName, false) && !clipName.empty()) {
        Result<std::shared_ptr<const AnimationClip>> clip = findClip(clipName);
        if (clip) {
            state.clip = clip.Value();
        } else {
            // The name is not empty here, so the key is known to exist. The lookup's message is
            // placed at the clip's own position in this document.
            reader.Fail(entry.Find("clip").Pointer(), clip.ErrorMessage());
        }
    }
    return state;
}

// Needs the names of all the states, so it can run only after the whole "states" array has been
// read. A transition may then name a state that is listed later than others.
AnimatorController::Transition ReadTransition(DocumentReader& reader, const ContentValue& entry,
                                              const std::set<std::string>& states) {
    AnimatorController::Transition transition;
    if (!reader.Object(entry, {"from", "to", "trigger", "fade"})) return transition;
    reader.Text(entry, "from", transition.from, false);
    reader.Text(entry, "to", transition.to, true);
    reader.Text(entry, "trigger", transition.trigger, true);
    reader.Number(entry, "fade", transition.fadeSeconds);
    // An empty name is passed over: "from" may be left out, and a missing "to" has already been
    // reported.
    for (const std::string* name : {&transition.from, &transition.to})
        if (!name->empty() && !states.contains(*name))
            reader.Fail(entry.Pointer(), "there is no state \"" + *name + "\"");
    return transition;
}

TimelineAsset::Track ReadTrack(DocumentReader& reader, const ContentValue& entry) {
    TimelineAsset::Track track;
    if (!reader.Object(entry, {"name", "position", "rotation", "scale", "active"})) return track;
    reader.Text(entry, "name", track.name, true);
    reader.Curves(entry, track.curves);
    // Each span is judged on its own. Start and end may be equal, so [2, 2] passes and [3, 2] is
    // refused; the type tests come first so that only numbers are compared.
    for (const ContentValue span : reader.Array(entry, "active").Elements()) {
        if (!span.IsArray() || span.Size() != 2 || !span[0].IsNumber() || !span[1].IsNumber() ||
            span[1].AsDouble() < span[0].AsDouble()) {
            reader.Fail(span.Pointer(), "expected [start, end] with end not before start, found " + span.Describe());
            continue;
        }
        track.active.push_back({span[0].AsFloat(), span[1].AsFloat()});
    }
    return track;
}

// The clip, controller or timeline named by a field: a name, or null for none.
template <class T>
bool ReadNamed(const ContentValue& value, std::shared_ptr<const T>& out, LoadContext& ctx, const std::string& expected,
               const std::function<Result<std::shared_ptr<const T>>(std::string_view)>& load) {
    // An explicit null clears the field and counts as success, unlike a name that cannot be
    // loaded.
    if (value.IsNull()) {
        out = nullptr;
        return true;
    }
    if (!value.IsString()) return FailExpected(ctx, expected, value);
    Result<std::shared_ptr<const T>> loaded = load(value.AsString());
    // The failure is reported at the field that holds the name, while the message itself names the
    // content file. `out` is left unchanged.
    if (!loaded) {
        ctx.Fail(value.Pointer(), loaded.ErrorMessage());
        return false;
    }
    out = loaded.Value();
    return true;
}

// Finds a document through the context and turns the parsed value into a shared, read-only object.
// Errors from the parser get the file in front, as in "clips/run.json: /loop: expected true or
// false, found ...", so they still make sense when reported from another document.
template <class T>
Result<std::shared_ptr<const T>> LoadDocument(std::string_view folder, std::string_view name, LoadContext& ctx,
                                              const std::function<Result<T>(const ContentValue&)>& parse) {
    const std::string file = std::string(folder) + "/" + std::string(name) + ".json";
    const ContentValue document = ctx.FindDocument(folder, name);
    if (!document) return Error{"there is no " + file};
    Result<T> parsed = parse(document);
    if (!parsed) return Error{file + ": " + parsed.ErrorMessage()};
    return std::make_shared<const T>(std::move(parsed.Value()));
}

// Every deer of a scene names the same animator: its file is read for the first and the outcome, a
// problem included, is shared with the rest, so a huge file costs one read rather than one per animal.
template <class T>
Result<std::shared_ptr<const T>> ReadOnce(LoadContext& ctx, const std::string& file,
                                          const std::function<Result<std::shared_ptr<const T>>()>& read) {
    using Outcome = Result<std::shared_ptr<const T>>;
    // The cast is unchecked: a given key must always be used with the same T. The folder at the
    // front of the key keeps kinds of content apart.
    if (auto kept = std::static_pointer_cast<const Outcome>(ctx.FindParsed(file))) return *kept;
    // The whole outcome is stored rather than just the object, which is how a failure can be
    // handed out again without another read.
    auto outcome = std::make_shared<const Outcome>(read());
    ctx.KeepParsed(file, outcome);
    return *outcome;
}

}  // namespace

// Reads all the curves before settling the length, and reports every problem found along the way
// in a single error.
Result<AnimationClip> ParseClip(const ContentValue& document, std::string name) {
    DocumentReader reader;
    AnimationClip clip;
    clip.name = std::move(name);
    if (!reader.Object(document, {"loop", "length", "curves"})) return reader.Outcome();
    reader.Flag(document, "loop", clip.loop);
    for (const ContentValue curve : reader.Array(document, "curves").Elements())
        clip.curves.push_back(ReadCurve(reader, curve));
    // Without a "length" key the clip lasts until its latest key. Curves that end at 1.2 and 2
    // give 2, unless the clip's default is longer.
    for (const AnimationClip::Curve& curve : clip.curves) clip.length = std::max(clip.length, curve.curves.EndTime());
    // Must follow the loop above so that an explicit length wins, even a shorter one: 1.5 would
    // replace the 2.
    reader.Number(document, "length", clip.length);
    if (reader.Failed()) return reader.Outcome();
    return clip;
}

// Works in a fixed order: states first, then the default state, then transitions, because the last
// two are checked against the names gathered from the first.
Result<AnimatorController> ParseAnimatorController(const ContentValue& document, std::string name,
                                                   const ClipLookup& findClip) {
    DocumentReader reader;
    AnimatorController controller;
    controller.name = std::move(name);
    if (!reader.Object(document, {"defaultState", "states", "transitions"})) return reader.Outcome();
    std::set<std::string> stateNames;
    // Each clip is looked up once however many states play it: a lookup may parse the clip's file.
    std::map<std::string, Result<std::shared_ptr<const AnimationClip>>, std::less<>> clips;
    // Failed lookups are kept as well, so each state that names a bad clip gets the same message
    // without a second attempt. The map's transparent comparison lets a string_view be looked up
    // without building a string.
    const ClipLookup findOnce = [&](std::string_view clip) {
        auto known = clips.find(clip);
        if (known == clips.end()) known = clips.emplace(std::string(clip), findClip(clip)).first;
        return known->second;
    };
    for (const ContentValue state : reader.Array(document, "states").Elements()) {
        controller.states.push_back(ReadState(reader, state, findOnce));
        // The duplicate stays in the list for now; the reported problem makes the whole controller
        // fail at the end.
        if (!stateNames.insert(controller.states.back().name).second)
            reader.Fail(state.Pointer(), "a second state named \"" + controller.states.back().name + "\"");
    }
    // This also catches a missing "states" key and an array of the wrong type, since both give no
    // elements.
    if (controller.states.empty()) reader.Fail("/states", "an animator needs at least one state");
    // Set before the key is read, so that an absent "defaultState" leaves the first state as the
    // default.
    if (!controller.states.empty()) controller.defaultState = controller.states.front().name;
    // If the value is not a string, Text has already reported it and the name check is skipped.
    if (reader.Text(document, "defaultState", controller.defaultState, false) &&
        !stateNames.contains(controller.defaultState))
        reader.Fail("/defaultState", "there is no state \"" + controller.defaultState + "\"");
    for (const ContentValue transition : reader.Array(document, "transitions").Elements())
        controller.transitions.push_back(ReadTransition(reader, transition, stateNames));
    if (reader.Failed()) return reader.Outcome();
    return controller;
}

// Follows the same plan as ParseClip, with the spans of activity counted in the duration too.
Result<TimelineAsset> ParseTimeline(const ContentValue& document, std::string name) {
    DocumentReader reader;
    TimelineAsset timeline;
    timeline.name = std::move(name);
    if (!reader.Object(document, {"duration", "tracks"})) return reader.Outcome();
    for (const ContentValue track : reader.Array(document, "tracks").Elements())
        timeline.tracks.push_back(ReadTrack(reader, track));
    // A track whose keys end at 3 and whose last span ends at 5 gives 5, so an object's activity
    // is not cut off when it outlasts its movement.
    for (const TimelineAsset::Track& track : timeline.tracks) {
        timeline.duration = std::max(timeline.duration, track.curves.EndTime());
        for (const TimelineAsset::Span& span : track.active) timeline.duration = std::max(timeline.duration, span.end);
    }
    // An explicit duration replaces the computed one, whether longer or shorter, so this has to
    // come after the loop.
    reader.Number(document, "duration", timeline.duration);
    if (reader.Failed()) return reader.Outcome();
    return timeline;
}

// Looks in the animation system's shared clips first and reads the file only when the name is not
// there. Clip fields and animator states both come through here, so they can share one clip
// object.
Result<std::shared_ptr<const AnimationClip>> LoadClip(std::string_view name, LoadContext& ctx) {
    // Content is read inside a running engine; without an animation system clips are simply not shared.
    AnimationSystem* system = Engine::Current().GetSystem<AnimationSystem>();
    if (system)
        if (std::shared_ptr<const AnimationClip> known = system->Clips().Find(name)) return known;
    Result<std::shared_ptr<const AnimationClip>> loaded = LoadDocument<AnimationClip>(
        "clips", name, ctx, [name](const ContentValue& document) { return ParseClip(document, std::string(name)); });
    // Only successes are shared, so a clip that failed is read again at the next request. Add is
    // given no separate name: it depends on the clip's own, which ParseClip set to the name asked
    // for.
    if (loaded && system) system->Clips().Add(loaded.Value());
    return loaded;
}

std::string FieldCodec<std::shared_ptr<const AnimationClip>>::Expected() {
    return "a clip name (content/clips/<name>.json), or null";
}

bool FieldCodec<std::shared_ptr<const AnimationClip>>::Read(const ContentValue& value,
                                                            std::shared_ptr<const AnimationClip>& out,
                                                            LoadContext& ctx) {
    // The lambda holds the context by reference, which is enough because ReadNamed calls it before
    // returning.
    return ReadNamed<AnimationClip>(value, out, ctx, Expected(),
                                    [&ctx](std::string_view name) { return LoadClip(name, ctx); });
}

std::string FieldCodec<std::shared_ptr<const AnimatorController>>::Expected() {
    return "an animator name (content/animators/<name>.json), or null";
}

bool FieldCodec<std::shared_ptr<const AnimatorController>>::Read(const ContentValue& value,
                                                                 std::shared_ptr<const AnimatorController>& out,
                                                                 LoadContext& ctx) {
    // From the inside out: the parser resolves each clip through LoadClip, LoadDocument adds the
    // file name to errors, ReadOnce keeps the outcome in the context, and ReadNamed deals with
    // null and wrong types. The name is a view captured by value; it stays valid because all of
    // this runs within the one call.
    return ReadNamed<AnimatorController>(value, out, ctx, Expected(), [&ctx](std::string_view name) {
        return ReadOnce<AnimatorController>(ctx, "animators/" + std::string(name), [&ctx, name] {
            return LoadDocument<AnimatorController>("animators", name, ctx, [&ctx, name](const ContentValue& document) {
                return ParseAnimatorController(document, std::string(name),
                                               [&ctx](std::string_view clip) { return LoadClip(clip, ctx); });
            });
        });
    });
}

std::string FieldCodec<std::shared_ptr<const TimelineAsset>>::Expected() {
    return "a timeline name (content/timelines/<name>.json), or null";
}

bool FieldCodec<std::shared_ptr<const TimelineAsset>>::Read(const ContentValue& value,
                                                            std::shared_ptr<const TimelineAsset>& out,
                                                            LoadContext& ctx) {
    // Nothing is kept between reads here, so two fields that name the same timeline each get their
    // own object.
    return ReadNamed<TimelineAsset>(value, out, ctx, Expected(), [&ctx](std::string_view name) {
        return LoadDocument<TimelineAsset>("timelines", name, ctx, [name](const ContentValue& document) {
            return ParseTimeline(document, std::string(name));
        });
    });
}

std::string FieldCodec<TimelinePlayer::Binding>::Expected() {
    return "{\"track\": <track name>, \"object\": <object id>}";
}

// Unlike the other codecs here, this one reads an object in place and loads no file. Both keys are
// required.
bool FieldCodec<TimelinePlayer::Binding>::Read(const ContentValue& value, TimelinePlayer::Binding& out,
                                               LoadContext& ctx) {
    if (!value.IsObject()) return FailExpected(ctx, Expected(), value);
    // An unknown key makes the result false but does not stop the reading, so problems in the two
    // values are reported as well.
    bool ok = CheckKnownKeys(value, {"track", "object"}, ctx);
    const ContentValue track = value.Find("track");
    const ContentValue object = value.Find("object");
    if (!track || !object) return FailExpected(ctx, Expected(), value);
    // Read stands before `&& ok` on purpose: the other way round, an earlier failure would skip
    // the call and hide this field's problem.
    ok = FieldCodec<std::string>::Read(track, out.track, ctx) && ok;
    ok = FieldCodec<Ref<GameObject>>::Read(object, out.object, ctx) && ok;
    return ok;
}

}  // namespace tusk
