// Build session: one build of a scene file or of a template copy — its ids, deferred steps and errors.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/content/component_registry.h"
#include "engine/core/result.h"

namespace tusk {

class ContentLibrary;
class GameObject;

class BuildSession {
public:
    // The content of one file within the build. A template instance gets its own scope: its ids live
    // under the instance's id ("deer1/head"), and its messages name the template's file.
    class Scope final : public LoadContext {
    public:
        Scope(BuildSession& session, std::string file, std::string idPrefix);

        const std::string& File() const { return file; }
        // "deer1/" for the content of instance "deer1"; "" for the file being built.
        const std::string& IdPrefix() const { return idPrefix; }
        // Records `id` for `object`; a second object with the same id in this scope is an error.
        void Declare(const std::string& id, GameObject& object, const ContentValue& at);

        void Fail(const std::string& pointer, const std::string& message) override;
        void Defer(std::function<void(LoadContext&)> step) override;
        // An id of this scope, or "<id>/<child path>": an object below the object with that id, by names.
        GameObject* FindObject(std::string_view id) override;
        const Template* FindTemplate(std::string_view name) override;
        ContentValue FindDocument(std::string_view folder, std::string_view name) override;
        std::shared_ptr<const void> FindParsed(std::string_view file) override;
        void KeepParsed(std::string_view file, std::shared_ptr<const void> parsed) override;
        const ComponentRegistry& Registry() const override;

    private:
        BuildSession& session;
        std::string file;
        std::string idPrefix;
    };

    explicit BuildSession(const ContentLibrary& library);

    Scope& OpenScope(std::string file, std::string idPrefix);
    // An id prefix nobody can name, for the content of an instance that has no id of its own.
    std::string AnonymousPrefix();

    // Runs the deferred steps (and the steps they defer) in the order they were asked for.
    void RunDeferred();

    bool Failed() const { return !errors.empty(); }
    // Every message once, in the order found.
    const std::vector<std::string>& Errors() const { return errors; }
    // Ok, or one Error listing every message.
    Result<void> Outcome() const;

private:
    struct Declared {
        GameObject* object;
        ContentValue at;  // where the id was given, for the message about a second one
    };
    struct Step {
        Scope* scope;
        std::function<void(LoadContext&)> run;
    };

    void AddError(std::string message);
    GameObject* Lookup(const std::string& fullId) const;

    const ContentLibrary& library;
    std::deque<Scope> scopes;  // a deque: deferred steps keep pointers to their scope
    std::unordered_map<std::string, Declared> ids;
    std::vector<Step> deferred;
    std::vector<std::string> errors;
    std::unordered_set<std::string> reported;  // a template's error shows once, however many copies it has
    int anonymousCount = 0;
};

}  // namespace tusk
