// TerrainRecipe: the short description a terrain's baked heights are generated from.
//
// The land's shape is a coarse control grid carried smoothly onto the samples (ControlGrid); its fine
// roughness is the engine's own layered noise (HeightField::FromNoise) added on top; last the ground is
// bent to stay under the scene's props (StandingProps). Heights are rounded to centimetres, as stored.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/terrain/height_field.h"
#include "tools/terrain_heights/control_grid.h"
#include "tools/terrain_heights/json_file.h"
#include "tools/terrain_heights/standing_props.h"

namespace tusk {

struct TerrainRecipe {
    std::string scene;   // relative to the content folder
    std::string object;  // the root object holding the TerrainCollider
    ControlGrid control;
    HeightFieldNoise detail;
    std::vector<std::string> standing;    // root objects whose props (or itself) stand on the ground
    std::map<std::string, double> sinks;  // how deep the props of each template sit

    // Reads "scene", "object", "control" (rows of constant z, each a list of heights), "detail"
    // (seed, amplitude, octaves, wavelength), "standing" (object names) and "sinks" (template: metres).
    static Result<TerrainRecipe> FromJson(const OrderedJson& recipe);
    // Writes the control grid, the detail and the sinks back into `recipe`, keeping its other keys.
    void StoreInto(OrderedJson& recipe) const;

    // The heights of a terrain of `size` metres and `resolution`² samples, pinned under `props`.
    std::vector<double> Heights(Vec2 size, int resolution, const std::vector<StandingProp>& props) const;

    // Refits the control grid (`columns` × `rows`) and the detail's amplitude to `heights`. The amplitude
    // is the one whose roughness the grid cannot follow matches that of `heights`; the grid then follows
    // what is left once that detail is taken off. Seed, octaves and wavelength stay as they are. The sinks
    // are measured under `props`.
    void FitTo(const std::vector<double>& heights, Vec2 size, int resolution, int columns, int rows,
               const std::vector<StandingProp>& props);
};

}  // namespace tusk
