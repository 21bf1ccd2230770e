// Content format: lays a parsed document out again, choosing per array between one line, wrapped items
// and one item a line.
#include "engine/content/content_format.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/content/detail/limited_json.h"

namespace tusk {
namespace {

// Ordered, so that keys stay where their author put them.
using Json = nlohmann::ordered_json;

constexpr int kIndentStep = 2;

bool IsScalar(const Json& value) { return !value.is_structured(); }

std::string Scalar(const Json& value) { return value.dump(); }

std::string Indent(int depth) { return std::string(static_cast<size_t>(depth * kIndentStep), ' '); }

class Writer {
public:
    std::string Take() { return std::move(out); }

    // `column` is where the value starts on its line, after its key.
    void Value(const Json& value, int depth, size_t column) {
        if (value.is_object()) Object(value, depth);
        else if (value.is_array()) Array(value, depth, column);
        else out += Scalar(value);
    }

private:
    void Object(const Json& object, int depth) {
        if (object.empty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        size_t left = object.size();
        for (auto it = object.begin(); it != object.end(); ++it) {
            const std::string key = Json(it.key()).dump() + ": ";
            out += Indent(depth + 1) + key;
            Value(it.value(), depth + 1, Indent(depth + 1).size() + key.size());
            out += --left ? ",\n" : "\n";
        }
        out += Indent(depth) + "}";
    }

    void Array(const Json& array, int depth, size_t column) {
        if (array.empty()) {
            out += "[]";
            return;
        }
        const bool scalars = std::all_of(array.begin(), array.end(), IsScalar);
        if (scalars) {
            std::string line = "[";
            for (size_t i = 0; i < array.size(); ++i) line += (i ? ", " : "") + Scalar(array[i]);
            line += "]";
            // The comma after it counts against the width too.
            if (column + line.size() + 1 <= kContentLineWidth) {
                out += line;
                return;
            }
        }
        out += "[\n";
        if (scalars) Wrapped(array, depth + 1);
        else OnePerLine(array, depth + 1);
        out += Indent(depth) + "]";
    }

    void Wrapped(const Json& array, int depth) {
        std::string line = Indent(depth);
        for (size_t i = 0; i < array.size(); ++i) {
            const std::string item = Scalar(array[i]) + (i + 1 < array.size() ? "," : "");
            if (line.size() > Indent(depth).size() && line.size() + 1 + item.size() > kContentLineWidth) {
                out += line + "\n";
                line = Indent(depth);
            }
            line += (line.size() > Indent(depth).size() ? " " : "") + item;
        }
        out += line + "\n";
    }

    void OnePerLine(const Json& array, int depth) {
        for (size_t i = 0; i < array.size(); ++i) {
            out += Indent(depth);
            Value(array[i], depth, Indent(depth).size());
            out += i + 1 < array.size() ? ",\n" : "\n";
        }
    }

    std::string out;
};

}  // namespace

Result<std::string> FormatContent(const std::string& text) {
    // The writer recurses on the depth of the document, so the limits are checked before it runs.
    if (auto checked = ParseLimitedJson(text, /*allowComments=*/false); std::holds_alternative<ContentParseProblem>(checked))
        return Error{FormatParseProblem("", std::get<ContentParseProblem>(checked))};
    Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded()) return Error{"malformed JSON"};
    Writer writer;
    writer.Value(document, 0, 0);
    std::string formatted = writer.Take() + "\n";
    // Numbers must come back bit for bit, and nothing may be lost or reordered on the way.
    Json again = Json::parse(formatted, nullptr, false);
    if (again.is_discarded() || again != document || again.dump() != document.dump())
        return Error{"the formatted text would not read back the same"};
    return formatted;
}

std::vector<std::filesystem::path> UnformattedContentFiles(const std::filesystem::path& root) {
    std::vector<std::filesystem::path> unformatted;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        const std::string text = ReadLimitedText(entry.path()).value_or("");
        const Result<std::string> formatted = FormatContent(text);
        if (!formatted || formatted.Value() != text)
            unformatted.push_back(std::filesystem::relative(entry.path(), root));
    }
    std::sort(unformatted.begin(), unformatted.end());
    return unformatted;
}

}  // namespace tusk
