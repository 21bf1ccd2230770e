// Content library: every scene, template and data file under a content root, read and parsed once.
//
//   ComponentRegistry registry;  RegisterUiComponents(registry); ...
//   ContentLibrary content(registry);
//   if (Result<void> loaded = content.Load(root); !loaded) ...   // only an unreadable root fails
//   for (const std::string& problem : content.LoadErrors()) log::Write(problem);
//   content.RegisterScenes(engine);                              // engine.OpenScene("MainMenu") builds it
//
// The registry and the library must outlive every engine that uses its scenes and templates.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/content_value.h"
#include "engine/core/result.h"
#include "engine/core/scene.h"

namespace tusk {

class ComponentRegistry;
class Engine;
class JsonScene;
class JsonTemplate;
class ObjectBuilder;
class Template;
struct ContentDocument;

class ContentLibrary {
public:
    explicit ContentLibrary(const ComponentRegistry& registry);
    ~ContentLibrary();
    ContentLibrary(const ContentLibrary&) = delete;
    ContentLibrary& operator=(const ContentLibrary&) = delete;

    // Reads every *.json below `root`: scenes/ (one scene per file), templates/ (one template per file)
    // and any other folder (data documents). Call once. Fails only when `root` cannot be read; a file
    // that cannot be read or parsed is left out, and its problem is kept in LoadErrors().
    Result<void> Load(const std::filesystem::path& root);
    const std::vector<std::string>& LoadErrors() const { return loadErrors; }
    // Adds one file's text as Load would have read it from <root>/<relative> ("templates/deer.json"), for
    // content made in memory (the loader's fuzzing). Files named twice follow Load's rules for duplicates.
    void AddText(const std::string& relative, std::string_view text);

    const Template* FindTemplate(std::string_view name) const;
    // The file <root>/<folder>/<name>.json of a data folder ("guns", "clips"), or an absent value.
    ContentValue FindDocument(std::string_view folder, std::string_view name) const;
    // A data file's parsed form, kept for every later build (see LoadContext::FindParsed).
    std::shared_ptr<const void> FindParsed(std::string_view file) const;
    void KeepParsed(std::string_view file, std::shared_ptr<const void> parsed) const;

    std::vector<std::string> SceneNames() const;
    // Builds the named scene file into the engine's fresh scene; empty when there is no such scene.
    SceneBuilder SceneBuilderFor(std::string_view name) const;
    // Registers every scene file under its name and build index.
    void RegisterScenes(Engine& engine) const;

    // Every problem of every file: load errors, then each scene and template built into a throwaway
    // scene (nothing wakes). Makes its own engine, so no other engine may be running.
    std::vector<std::string> CheckAll() const;

    const ComponentRegistry& Registry() const { return registry; }

private:
    // The builder expands instances from the template file itself, not through the Template interface.
    friend class ObjectBuilder;
    const JsonTemplate* FindJsonTemplate(std::string_view name) const;

    void AddScene(const ContentDocument& document, const std::string& stem);
    void AddTemplate(const ContentDocument& document, const std::string& stem);
    // The file's name for itself (`key`, a string) or its stem; false after a load error.
    bool ReadOwnName(const ContentDocument& document, const char* key, const std::string& stem, std::string& out);

    const ComponentRegistry& registry;
    std::vector<std::unique_ptr<ContentDocument>> documents;
    std::map<std::string, std::unique_ptr<JsonScene>, std::less<>> scenes;
    std::map<std::string, std::unique_ptr<JsonTemplate>, std::less<>> templates;
    std::map<std::string, const ContentDocument*, std::less<>> data;  // by "<folder>/<stem>"
    std::vector<std::string> loadErrors;
    // Filled while scenes are built from the unchanging files, so it is kept even by a const library.
    mutable std::map<std::string, std::shared_ptr<const void>, std::less<>> parsed;
    bool loaded = false;
};

}  // namespace tusk
