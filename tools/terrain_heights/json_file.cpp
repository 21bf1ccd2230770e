// JSON files of the terrain tool: the content formatter does the layout, so the files pass its check.
#include "tools/terrain_heights/json_file.h"

#include <fstream>
#include <sstream>

#include "engine/content/content_format.h"

namespace tusk {

// Moves whole JSON documents between disk and memory and reads an object's place from them. File
// and format failures come back as an Error that starts with the path.
Result<OrderedJson> ReadJsonFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return Error{path.string() + ": cannot be read"};
    std::stringstream text;
    text << file.rdbuf();
    // The false turns exceptions off, so bad syntax, an empty file included, yields a discarded
    // value to test for.
    OrderedJson document = OrderedJson::parse(text.str(), nullptr, false);
    if (document.is_discarded()) return Error{path.string() + ": malformed JSON"};
    return document;
}

Result<void> WriteJsonFile(const std::filesystem::path& path, const OrderedJson& document) {
    // Formatting comes before the file is opened, because opening truncates it: a document that
    // cannot be formatted leaves the old content intact.
    const Result<std::string> formatted = FormatContent(document.dump());
    if (!formatted) return Error{path.string() + ": " + formatted.ErrorMessage()};
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << formatted.Value();
    if (!file) return Error{path.string() + ": cannot be written"};
    return {};
}

// A position with fewer than three numbers throws from at().
Vec3 ObjectPosition(const OrderedJson& object) {
    if (!object.contains("position")) return Vec3(0);
    const OrderedJson& p = object["position"];
    return {p.at(0).get<float>(), p.at(1).get<float>(), p.at(2).get<float>()};
}

}  // namespace tusk
