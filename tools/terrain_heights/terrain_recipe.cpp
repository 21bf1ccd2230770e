// TerrainRecipe: reading and writing the recipe, generating heights from it, and fitting it to heights.
#include "tools/terrain_heights/terrain_recipe.h"

#include <cmath>

namespace tusk {
namespace {

// Turns a recipe into heights and heights back into a recipe, with JSON at either end. Heights
// adds the noise to the control grid, pins the ground and rounds; FitTo works backwards, choosing
// the noise first and fitting the grid to what remains. Both get the noise from Detail, so what
// the fit takes off is what generation adds again, given the same size and resolution. The fitted
// amplitude and control heights are rounded at once, so the recipe in memory generates from the
// values that StoreInto writes.
double Centimetres(double metres) { return std::round(metres * 100) / 100; }

std::vector<double> Detail(const HeightFieldNoise& noise, Vec2 size, int resolution) {
    const HeightField detail = HeightField::FromNoise(size, resolution, noise);
    return {detail.Heights().begin(), detail.Heights().end()};
}

// The root mean square of what the control grid cannot follow in `heights`.
double Roughness(const std::vector<double>& heights, int resolution, int columns, int rows) {
    // Fitting a grid and sampling it again keeps only the broad shape, so the difference from the
    // input is the fine part.
    const std::vector<double> smooth = SampleControlGrid(FitControlGrid(heights, resolution, columns, rows), resolution);
    double sum = 0;
    for (size_t i = 0; i < heights.size(); ++i) sum += (heights[i] - smooth[i]) * (heights[i] - smooth[i]);
    return std::sqrt(sum / static_cast<double>(heights.size()));
}

}  // namespace

Result<TerrainRecipe> TerrainRecipe::FromJson(const OrderedJson& recipe) {
    // A missing key becomes a null pointer, which lets the checks below test presence and type
    // together.
    const auto* scene = recipe.contains("scene") ? &recipe["scene"] : nullptr;
    const auto* object = recipe.contains("object") ? &recipe["object"] : nullptr;
    const auto* control = recipe.contains("control") ? &recipe["control"] : nullptr;
    const auto* detail = recipe.contains("detail") ? &recipe["detail"] : nullptr;
    if (!scene || !scene->is_string() || !object || !object->is_string())
        return Error{"a recipe names its \"scene\" and \"object\""};
    // The order matters: the size is tested before at(0) is reached, and the first row's type
    // before its size.
    if (!control || !control->is_array() || control->size() < 2 || !control->at(0).is_array() || control->at(0).size() < 2)
        return Error{"\"control\" is a list of at least 2 rows of at least 2 heights"};
    if (!detail || !detail->is_object()) return Error{"a recipe has a \"detail\" noise"};
    TerrainRecipe result;
    result.scene = scene->get<std::string>();
    result.object = object->get<std::string>();
    result.control.rows = static_cast<int>(control->size());
    result.control.columns = static_cast<int>(control->at(0).size());
    for (const OrderedJson& row : *control) {
        // The first row sets the width. Equal rows let the heights lie in one flat list, where
        // column i of row j is at j * columns + i: with 3 columns, column 2 of row 1 is at 5.
        if (!row.is_array() || row.size() != static_cast<size_t>(result.control.columns))
            return Error{"every row of \"control\" has as many heights as the first"};
        for (const OrderedJson& height : row) {
            if (!height.is_number()) return Error{"\"control\" holds numbers only"};
            result.control.heights.push_back(height.get<double>());
        }
    }
    // Keys left out take these defaults; with no amplitude it is 0.
    result.detail.seed = detail->value("seed", 0u);
    result.detail.amplitude = detail->value("amplitude", 0.0f);
    result.detail.octaves = detail->value("octaves", 4);
    result.detail.wavelength = detail->value("wavelength", 64.0f);
    if (recipe.contains("standing")) {
        if (!recipe["standing"].is_array()) return Error{"\"standing\" is a list of object names"};
        for (const OrderedJson& name : recipe["standing"]) {
            if (!name.is_string()) return Error{"\"standing\" is a list of object names"};
            result.standing.push_back(name.get<std::string>());
        }
    }
    // Optional, like "standing": a template without an entry is pinned with a sink of 0.
    if (recipe.contains("sinks")) {
        if (!recipe["sinks"].is_object()) return Error{"\"sinks\" maps template names to metres"};
        for (const auto& [name, sink] : recipe["sinks"].items()) {
            if (!sink.is_number()) return Error{"\"sinks\" maps template names to metres"};
            result.sinks[name] = sink.get<double>();
        }
    }
    return result;
}

void TerrainRecipe::StoreInto(OrderedJson& recipe) const {
    OrderedJson rows = OrderedJson::array();
    for (int j = 0; j < control.rows; ++j) {
        // Undoes the flattening of FromJson: with 3 columns, row 1 is the values 3 to 5.
        const auto row = control.heights.begin() + static_cast<std::ptrdiff_t>(j) * control.columns;
        rows.push_back(std::vector<double>(row, row + control.columns));
    }
    recipe["control"] = rows;
    // Through centimetres, so that a float such as 1.3f is written as 1.3.
    recipe["detail"] = {{"seed", detail.seed},
                        {"amplitude", Centimetres(detail.amplitude)},
                        {"octaves", detail.octaves},
                        {"wavelength", Centimetres(detail.wavelength)}};
    // Replaces the whole object, so templates that the last fit did not measure drop out.
    recipe["sinks"] = sinks;
}

std::vector<double> TerrainRecipe::Heights(Vec2 size, int resolution, const std::vector<StandingProp>& props) const {
    std::vector<double> heights = SampleControlGrid(control, resolution);
    const std::vector<double> fine = Detail(detail, size, resolution);
    for (size_t i = 0; i < heights.size(); ++i) heights[i] += fine[i];
    // Pinning follows the noise because it measures its misses on the finished ground; noise added
    // later would shift the ground under the props again.
    PinUnderProps(heights, size, resolution, props, sinks);
    // Rounding comes last, as pinning adds fractions of a centimetre; it moves a sample by at most
    // half a centimetre.
    for (double& height : heights) height = Centimetres(height);
    return heights;
}

void TerrainRecipe::FitTo(const std::vector<double>& heights, Vec2 size, int resolution, int columns, int rows,
                          const std::vector<StandingProp>& props) {
    sinks = MeasureSinks(props, heights, size, resolution);
    // A copy with the same seed, octaves and wavelength, so only the strength differs from the
    // recipe's noise.
    HeightFieldNoise unit = detail;
    unit.amplitude = 1;
    const double unitRoughness = Roughness(Detail(unit, size, resolution), resolution, columns, rows);
    // Relies on roughness growing in proportion to amplitude. If the unit noise leaves 0.25 and
    // the heights leave 0.4, the amplitude becomes 0.4 / 0.25 = 1.6.
    detail.amplitude = static_cast<float>(Centimetres(Roughness(heights, resolution, columns, rows) / unitRoughness));
    std::vector<double> shape = heights;
    // Built with the rounded amplitude just set, so the grid is fitted around the very noise that
    // Heights will add.
    const std::vector<double> fine = Detail(detail, size, resolution);
    for (size_t i = 0; i < shape.size(); ++i) shape[i] -= fine[i];
    control = FitControlGrid(shape, resolution, columns, rows);
    for (double& height : control.heights) height = Centimetres(height);
}

}  // namespace tusk
