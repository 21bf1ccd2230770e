// Content library: reading the content root, sorting files into scenes, templates and data, and checks.
#include "engine/content/content_library.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>

#include "engine/content/content_limits.h"
#include "engine/content/detail/build_session.h"
#include "engine/content/detail/content_document.h"
#include "engine/content/detail/content_messages.h"
#include "engine/content/detail/json_scene.h"
#include "engine/content/detail/json_template.h"
#include "engine/content/detail/limited_json.h"
#include "engine/content/field_codecs.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"

namespace tusk {
namespace {

namespace fs = std::filesystem;

}  // namespace

// Keeps only a reference to the registry.
ContentLibrary::ContentLibrary(const ComponentRegistry& registry) : registry(registry) {}

// Defined here, where JsonScene, JsonTemplate and ContentDocument are complete; the header only
// declares them, and the unique_ptr members need the full types to delete them.
ContentLibrary::~ContentLibrary() = default;

// Works in two passes: the walk only collects paths, then the sorted files are read one by one
// through AddText. A walk that fails or grows too long therefore leaves no file half loaded.
// Success means the root could be walked; problems of single files are only in loadErrors.
Result<void> ContentLibrary::Load(const fs::path& root) {
    assert(!loaded && "a content library loads once: templates and scenes handed out point into it");
    // Set before the root is checked, so a failed Load uses up the one call too.
    loaded = true;
    std::error_code error;
    if (!fs::is_directory(root, error))
        return Error{"the content folder " + root.string() + " is not a readable folder"};
    std::vector<fs::path> files;
    // If opening the root fails, `error` is set, the loop below is skipped and the check after it
    // reports the failure.
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error);
    size_t entries = 0;
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        // A folder that is not a content folder (a home or /tmp given by mistake) stops here, not after a walk.
        if (++entries > ContentLimits::kMaxFiles)
            return Error{"the content folder " + root.string() + " holds more than " +
                         std::to_string(ContentLimits::kMaxFiles) + " entries (expected a content folder)"};
        // Kept apart from `error`, so an entry whose type cannot be read is passed over without
        // ending the walk.
        std::error_code typeError;
        if (it->is_regular_file(typeError) && it->path().extension() == ".json") files.push_back(it->path());
    }
    if (error) return Error{"the content folder " + root.string() + " could not be read: " + error.message()};
    // Sorted, so duplicate names and error lists come out the same on every machine.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        // Generic form has forward slashes on every platform; AddText splits this path, and error
        // messages and data keys are built from it.
        const std::string relative = file.lexically_relative(root).generic_string();
        if (const std::optional<std::string> text = ReadLimitedText(file)) AddText(relative, *text);
        else loadErrors.push_back(FormatContentError(relative, "", "the file could not be read"));
    }
    return {};
}

// Parses the text, takes ownership of the document, then files it by its first folder. A text that
// does not parse leaves a load error and no document.
void ContentLibrary::AddText(const std::string& relative, std::string_view text) {
    parsed.clear();  // a build before may have found this file missing
    // From here on `parsed` is this local result and hides the member cleared above.
    auto parsed = ParseLimitedJson(text, /*allowComments=*/false);
    if (const auto* problem = std::get_if<ContentParseProblem>(&parsed)) {
        loadErrors.push_back(FormatParseProblem(relative, *problem));
        return;
    }
    // Each document has its own heap allocation, so `added` and the pointers in `data` stay valid
    // while `documents` grows.
    auto document = std::make_unique<ContentDocument>();
    document->file = relative;
    document->json = std::move(std::get<nlohmann::json>(parsed));
    const ContentDocument& added = *documents.emplace_back(std::move(document));
    // Only the first folder picks the kind and only the stem gives the default name:
    // "templates/animals/deer.json" is a template called "deer".
    const fs::path place(relative);
    const std::string folder = place.begin()->string();
    const std::string stem = place.stem().string();
    if (folder == "scenes" && place.has_parent_path()) {
        AddScene(added, stem);
    } else if (folder == "templates" && place.has_parent_path()) {
        AddTemplate(added, stem);
    } else {
        // Data keys keep the whole folder path, so "guns/rifles/long.json" is stored under
        // "guns/rifles/long". A file directly in the root gets a key that starts with a slash,
        // such as "/credits".
        data[place.parent_path().generic_string() + "/" + stem] = &added;
    }
}

bool ContentLibrary::ReadOwnName(const ContentDocument& document, const char* key, const std::string& stem,
                                 std::string& out) {
    BuildSession session(*this);
    BuildSession::Scope& scope = session.OpenScope(document.file, "");
    // The stem goes in first and stands unless the key supplies another name.
    out = stem;
    if (const ContentValue root = document.Root(); !root.IsObject()) {
        FailExpected(scope, "an object", root);
    } else {
        ReadOptionalKey(root, key, out, scope);
    }
    loadErrors.insert(loadErrors.end(), session.Errors().begin(), session.Errors().end());
    return !session.Failed();
}

// Checks name and build index before anything is stored, so a refused scene takes up neither for
// the files after it.
void ContentLibrary::AddScene(const ContentDocument& document, const std::string& stem) {
    std::string name;
    if (!ReadOwnName(document, "scene", stem, name)) return;
    // A fresh session, since ReadOwnName has already copied its own errors into loadErrors.
    BuildSession session(*this);
    BuildSession::Scope& scope = session.OpenScope(document.file, "");
    // -1 stands for no build index; any number of scenes may go without one, as the clash test
    // below skips negative values.
    int buildIndex = -1;
    const ContentValue root = document.Root();
    ReadOptionalKey(root, "buildIndex", buildIndex, scope);
    if (scenes.contains(name)) {
        // Points at the "scene" key if the file names itself, or at the file as a whole if the
        // name came from its stem.
        scope.Fail(root.Contains("scene") ? "/scene" : "",
                   "the scene name \"" + name + "\" is taken by another file (expected a unique name)");
    }
    for (const auto& [other, scene] : scenes) {
        if (buildIndex >= 0 && scene->BuildIndex() == buildIndex) {
            scope.Fail("/buildIndex", "build index " + std::to_string(buildIndex) + " is taken by scene \"" + other +
                                          "\" (expected a unique build index)");
        }
    }
    loadErrors.insert(loadErrors.end(), session.Errors().begin(), session.Errors().end());
    if (!session.Failed()) scenes.emplace(name, std::make_unique<JsonScene>(*this, name, buildIndex, document));
}

void ContentLibrary::AddTemplate(const ContentDocument& document, const std::string& stem) {
    std::string name;
    if (!ReadOwnName(document, "template", stem, name)) return;
    // The first file to claim a name keeps it. Load adds files in path order, so
    // "templates/a/deer.json" wins over "templates/b/deer.json".
    if (templates.contains(name)) {
        loadErrors.push_back(
            FormatContentError(document.file, document.Root().Contains("template") ? "/template" : "",
                               "the template name \"" + name + "\" is taken by another file (expected a unique name)"));
        return;
    }
    templates.emplace(name, std::make_unique<JsonTemplate>(*this, name, document));
}

const Template* ContentLibrary::FindTemplate(std::string_view name) const { return FindJsonTemplate(name); }

// The map compares string_view keys directly, so a look-up makes no temporary string.
const JsonTemplate* ContentLibrary::FindJsonTemplate(std::string_view name) const {
    auto found = templates.find(name);
    return found == templates.end() ? nullptr : found->second.get();
}

// Joins the key the way AddText does: "guns" and "rifle" give "guns/rifle". Files taken as scenes
// or templates are not in `data` and come back absent here.
ContentValue ContentLibrary::FindDocument(std::string_view folder, std::string_view name) const {
    std::string key;
    key.reserve(folder.size() + name.size() + 1);
    key.append(folder).append("/").append(name);
    auto found = data.find(key);
    return found == data.end() ? ContentValue() : found->second->Root();
}

// The caller shares ownership, so a form it already holds survives the clearing of the cache in
// AddText.
std::shared_ptr<const void> ContentLibrary::FindParsed(std::string_view file) const {
    auto found = parsed.find(file);
    return found == parsed.end() ? nullptr : found->second;
}

void ContentLibrary::KeepParsed(std::string_view file, std::shared_ptr<const void> made) const {
    parsed.insert_or_assign(std::string(file), std::move(made));
}

// In name order, as the map is sorted by name.
std::vector<std::string> ContentLibrary::SceneNames() const {
    std::vector<std::string> names;
    for (const auto& [name, scene] : scenes) names.push_back(name);
    return names;
}

SceneBuilder ContentLibrary::SceneBuilderFor(std::string_view name) const {
    auto found = scenes.find(name);
    if (found == scenes.end()) return {};
    const JsonScene* scene = found->second.get();
    // Captures the scene's address, not the map entry's iterator; it holds because scenes are
    // never removed or replaced once added.
    return [scene](Scene& fresh) { return scene->Build(fresh); };
}

void ContentLibrary::RegisterScenes(Engine& engine) const {
    // The name comes from the map itself, so the builder is never the empty one.
    for (const auto& [name, scene] : scenes) engine.RegisterScene(name, scene->BuildIndex(), SceneBuilderFor(name));
}

// Starts from the load errors, then adds those of each scene and each template, both in name
// order.
std::vector<std::string> ContentLibrary::CheckAll() const {
    std::vector<std::string> problems = loadErrors;
    // One mistake in a template can turn up again in every scene that places it; identical
    // messages are listed once, at their first appearance.
    std::unordered_set<std::string> seen(problems.begin(), problems.end());
    auto collect = [&](const BuildSession& session) {
        for (const std::string& error : session.Errors())
            if (seen.insert(error).second) problems.push_back(error);
    };
    ManualClock clock;
    Engine engine(clock);
    for (const auto& [name, scene] : scenes) {
        Scene fresh(engine, name, scene->BuildIndex());
        BuildSession session(*this);
        scene->BuildInto(session, fresh);
        collect(session);
    }
    // One scene serves for all templates, while each template gets its own session and so its own
    // error list.
    Scene scratch(engine, "Content check", -1);
    for (const auto& [name, source] : templates) {
        BuildSession session(*this);
        source->BuildInto(session, scratch, nullptr);
        collect(session);
    }
    return problems;
}

}  // namespace tusk
