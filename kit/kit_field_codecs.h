// Content codecs for the kit's own field types; included by the .cpp of a Describe that uses them.
#pragma once

#include "engine/content/field_codecs.h"
#include "kit/props/blast.h"
#include "kit/weapons/surface_impacts.h"

namespace tusk {

namespace kit_detail {
// True when the key is absent or was read; false after a reported error.
template <class T>
bool ReadKeyIfPresent(const nlohmann::json& object, std::string_view key, T& out, const std::string& pointer,
                      LoadContext& ctx) {
    return !object.contains(key) || ReadOptionalKey(object, key, out, pointer, ctx);
}
}  // namespace kit_detail

// A blast: {"radius": 6, "damage": 150, "force": 12, "effect": "explosion", "effectSeconds": 2}.
template <>
struct FieldCodec<Blast> {
    static std::string Expected() {
        return "an object with radius, damage, force, effect and effectSeconds (each optional)";
    }
    static bool Read(const nlohmann::json& value, Blast& out, LoadContext& ctx, const std::string& pointer) {
        if (!value.is_object()) return FailExpected(ctx, pointer, Expected(), value);
        bool ok = CheckKnownKeys(value, pointer, {"radius", "damage", "force", "effect", "effectSeconds"}, ctx);
        ok = kit_detail::ReadKeyIfPresent(value, "radius", out.radius, pointer, ctx) && ok;
        ok = kit_detail::ReadKeyIfPresent(value, "damage", out.damage, pointer, ctx) && ok;
        ok = kit_detail::ReadKeyIfPresent(value, "force", out.force, pointer, ctx) && ok;
        ok = kit_detail::ReadKeyIfPresent(value, "effect", out.effect, pointer, ctx) && ok;
        ok = kit_detail::ReadKeyIfPresent(value, "effectSeconds", out.effectSeconds, pointer, ctx) && ok;
        return ok;
    }
};

// A surface's effects: {"tag": "Wood", "impact": "impact_wood", "mark": "mark_wood"}.
template <>
struct FieldCodec<SurfaceEffect> {
    static std::string Expected() { return "an object with tag, impact and mark (each optional)"; }
    static bool Read(const nlohmann::json& value, SurfaceEffect& out, LoadContext& ctx, const std::string& pointer) {
        if (!value.is_object()) return FailExpected(ctx, pointer, Expected(), value);
        bool ok = CheckKnownKeys(value, pointer, {"tag", "impact", "mark"}, ctx);
        ok = kit_detail::ReadKeyIfPresent(value, "tag", out.tag, pointer, ctx) && ok;
        ok = kit_detail::ReadKeyIfPresent(value, "impact", out.impact, pointer, ctx) && ok;
        ok = kit_detail::ReadKeyIfPresent(value, "mark", out.mark, pointer, ctx) && ok;
        return ok;
    }
};

}  // namespace tusk
