// terrain_heights: writes the baked heights of a scene's terrain from its recipe (tools/terrain/*.json);
// --check only compares them and fails on any difference; --fit=COLUMNSxROWS refits a recipe to the heights
// the scene holds now.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "tools/terrain_heights/scene_terrain.h"
#include "tools/terrain_heights/terrain_recipe.h"

namespace {

using namespace tusk;

// Every recipe takes the same path through Run: the recipe and the scene it names are read,
// heights are generated from the recipe, and they are compared with the ones the scene holds. The
// mode then decides what is saved: Write changes only the scene, Fit only the recipe, Check
// neither. main runs the recipes in turn and exits with 0 when all succeed, 1 when one fails and 2
// on bad arguments.
enum class Mode { Write, Check, Fit };

struct Difference {
    size_t count = 0;
    double max = 0, rms = 0;
};

Difference Compare(const std::vector<double>& a, const std::vector<double>& b) {
    Difference d;
    // Without equal sizes the samples cannot be paired, so all of the longer list counts as
    // different.
    if (a.size() != b.size()) return {std::max(a.size(), b.size()), INFINITY, INFINITY};
    for (size_t i = 0; i < a.size(); ++i) {
        const double delta = std::abs(a[i] - b[i]);
        // There is no tolerance: a single sample off by a centimetre is enough to fail --check.
        d.count += delta != 0;
        d.max = std::max(d.max, delta);
        // Holds the sum of squares until the loop ends. Deltas of 0 and 0.5 give a count of 1, a
        // max of 0.5 and an rms of sqrt(0.25 / 2), about 0.35.
        d.rms += delta * delta;
    }
    d.rms = a.empty() ? 0 : std::sqrt(d.rms / static_cast<double>(a.size()));
    return d;
}

// One recipe; false when it fails (unreadable, or out of date under --check).
bool Run(Mode mode, int columns, int rows, const std::filesystem::path& content, const std::filesystem::path& recipePath) {
    Result<OrderedJson> recipeJson = ReadJsonFile(recipePath);
    // The comma operator prints the message first and then makes false the returned value.
    if (!recipeJson) return std::cerr << recipeJson.ErrorMessage() << "\n", false;
    Result<TerrainRecipe> recipe = TerrainRecipe::FromJson(recipeJson.Value());
    if (!recipe) return std::cerr << recipePath.string() << ": " << recipe.ErrorMessage() << "\n", false;
    const std::filesystem::path scenePath = content / recipe.Value().scene;
    Result<OrderedJson> scene = ReadJsonFile(scenePath);
    if (!scene) return std::cerr << scene.ErrorMessage() << "\n", false;
    Result<SceneTerrain> terrain = SceneTerrain::Find(scene.Value(), recipe.Value().object);
    if (!terrain) return std::cerr << scenePath.string() << ": " << terrain.ErrorMessage() << "\n", false;
    const Vec2 size = terrain.Value().Size();
    const int resolution = terrain.Value().Resolution();
    // Taken before SetHeights runs, so the report compares against what the scene held at the
    // start.
    const std::vector<double> baked = terrain.Value().Heights();
    const Result<std::vector<StandingProp>> props =
        FindStandingProps(scene.Value(), recipe.Value().standing, terrain.Value().Origin());
    if (!props) return std::cerr << scenePath.string() << ": " << props.ErrorMessage() << "\n", false;

    // A fit does not return here: the comparison below then tells how closely the refitted recipe
    // reproduces the scene.
    if (mode == Mode::Fit) {
        recipe.Value().FitTo(baked, size, resolution, columns, rows, props.Value());
        recipe.Value().StoreInto(recipeJson.Value());
        if (Result<void> written = WriteJsonFile(recipePath, recipeJson.Value()); !written)
            return std::cerr << written.ErrorMessage() << "\n", false;
    }
    const std::vector<double> generated = recipe.Value().Heights(size, resolution, props.Value());
    const Difference d = Compare(baked, generated);
    std::printf("%s: %zu of %zu heights differ from the recipe, by at most %.2f m (rms %.3f m)\n",
                recipe.Value().scene.c_str(), d.count, generated.size(), d.max, d.rms);
    if (mode == Mode::Check) return d.count == 0;
    if (mode == Mode::Fit) return true;
    terrain.Value().SetHeights(generated);
    if (Result<void> written = WriteJsonFile(scenePath, scene.Value()); !written)
        return std::cerr << written.ErrorMessage() << "\n", false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Mode mode = Mode::Write;
    int columns = 0, rows = 0, first = 1;
    const std::string option = argc > 1 ? argv[1] : "";
    if (option == "--check") {
        mode = Mode::Check;
        first = 2;
    } else if (option.rfind("--fit=", 0) == 0) {
        mode = Mode::Fit;
        first = 2;
        // A malformed or too small grid moves first to argc, so the argument count below fails and
        // the usage is shown. "--fit=12x8" passes; "--fit=1x8" does not, as a control grid needs
        // two rows and two columns.
        if (std::sscanf(option.c_str(), "--fit=%dx%d", &columns, &rows) != 2 || columns < 2 || rows < 2) first = argc;
    }
    if (argc - first < 2) {
        std::cerr << "usage: terrain_heights [--check | --fit=COLUMNSxROWS] CONTENT_DIR RECIPE...\n";
        return 2;
    }
    bool ok = true;
    // Run stands left of &&, so the remaining recipes are still processed after one has failed.
    for (int i = first + 1; i < argc; ++i) ok = Run(mode, columns, rows, argv[first], argv[i]) && ok;
    return ok ? 0 : 1;
}
