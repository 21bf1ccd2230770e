// Content codecs for the kit's own field types; included by the .cpp of a Describe that uses them.
#pragma once

#include "engine/content/field_codecs.h"
#include "kit/props/blast.h"
#include "kit/scenery/prop_scatter.h"
#include "kit/weapons/surface_impacts.h"

namespace tusk {

// A blast: {"radius": 6, "damage": 150, "force": 12, "effect": "explosion", "effectSeconds": 2}.
template <>
struct FieldCodec<Blast> {
    // Read passes this text to FailExpected when the value is not an object, so it should name the
    // same keys that Read accepts.
    static std::string Expected() {
        return "an object with radius, damage, force, effect and effectSeconds (each optional)";
    }
    static bool Read(const ContentValue& value, Blast& out, LoadContext& ctx) {
        if (!value.IsObject()) return FailExpected(ctx, Expected(), value);
        // This list and the reads below go together: a new member needs its key in both, or the
        // key is reported as unknown or is never read.
        bool ok = CheckKnownKeys(value, {"radius", "damage", "force", "effect", "effectSeconds"}, ctx);
        // The read stands left of `&& ok` so that it runs even after an earlier failure. With ok
        // first, one bad key would keep the later ones from being read and checked.
        ok = ReadKeyIfPresent(value, "radius", out.radius, ctx) && ok;
        ok = ReadKeyIfPresent(value, "damage", out.damage, ctx) && ok;
        ok = ReadKeyIfPresent(value, "force", out.force, ctx) && ok;
        ok = ReadKeyIfPresent(value, "effect", out.effect, ctx) && ok;
        ok = ReadKeyIfPresent(value, "effectSeconds", out.effectSeconds, ctx) && ok;
        return ok;
    }
};

// A surface's effects: {"tag": "Wood", "impact": "impact_wood", "mark": "mark_wood"}.
template <>
struct FieldCodec<SurfaceEffect> {
    static std::string Expected() { return "an object with tag, impact and mark (each optional)"; }
    // The members are filled directly in `out`, with no copy to fall back on, so after a false
    // result some of them may already have been set.
    static bool Read(const ContentValue& value, SurfaceEffect& out, LoadContext& ctx) {
        if (!value.IsObject()) return FailExpected(ctx, Expected(), value);
        bool ok = CheckKnownKeys(value, {"tag", "impact", "mark"}, ctx);
        ok = ReadKeyIfPresent(value, "tag", out.tag, ctx) && ok;
        ok = ReadKeyIfPresent(value, "impact", out.impact, ctx) && ok;
        ok = ReadKeyIfPresent(value, "mark", out.mark, ctx) && ok;
        return ok;
    }
};

// A scatter group: {"prop": "showcase_pine", "clusters": 12, "perCluster": 4, "clusterRadius": 7,
// "scale": [0.8, 1.35], "keepClear": 6}.
template <>
struct FieldCodec<ScatterGroup> {
    static std::string Expected() {
        return "an object with prop, clusters, perCluster, clusterRadius, scale and keepClear";
    }
    // Only the object's shape and its key names are checked here. The numbers go into `out` as
    // ReadKeyIfPresent delivers them, with no comparison between them, such as of the two ends of
    // scale.
    static bool Read(const ContentValue& value, ScatterGroup& out, LoadContext& ctx) {
        if (!value.IsObject()) return FailExpected(ctx, Expected(), value);
        bool ok = CheckKnownKeys(value, {"prop", "clusters", "perCluster", "clusterRadius", "scale", "keepClear"}, ctx);
        ok = ReadKeyIfPresent(value, "prop", out.prop, ctx) && ok;
        ok = ReadKeyIfPresent(value, "clusters", out.clusters, ctx) && ok;
        ok = ReadKeyIfPresent(value, "perCluster", out.perCluster, ctx) && ok;
        ok = ReadKeyIfPresent(value, "clusterRadius", out.clusterRadius, ctx) && ok;
        ok = ReadKeyIfPresent(value, "scale", out.scale, ctx) && ok;
        ok = ReadKeyIfPresent(value, "keepClear", out.keepClear, ctx) && ok;
        return ok;
    }
};

}  // namespace tusk
