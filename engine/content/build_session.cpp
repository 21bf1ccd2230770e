// Build session: scoped ids, deferred steps and the errors of one build.
#include "engine/content/detail/build_session.h"

#include "engine/content/content_library.h"
#include "engine/content/detail/content_messages.h"
#include "engine/core/game_object.h"

namespace tusk {

// Gathers what one build declares, postpones and gets wrong. Each Scope adds its own file name and
// id prefix, while the id table, the deferred steps and the error list are shared through the
// session. Files are read into scopes first, RunDeferred then resolves what needed all ids to
// exist, and Outcome turns the collected errors into one result.
BuildSession::Scope::Scope(BuildSession& session, std::string file, std::string idPrefix)
    : session(session), file(std::move(file)), idPrefix(std::move(idPrefix)) {}

void BuildSession::Scope::Declare(const std::string& id, GameObject& object, const ContentValue& at) {
    // try_emplace leaves an existing entry alone, so after a duplicate the id still leads to the
    // first object.
    auto [entry, added] = session.ids.try_emplace(idPrefix + id, Declared{&object, at});
    if (!added) {
        Fail(at.Pointer(), "duplicate id \"" + id + "\", first given at " + entry->second.at.Pointer() +
                               " (expected ids unique within the file)");
    }
}

void BuildSession::Scope::Fail(const std::string& pointer, const std::string& message) {
    session.AddError(FormatContentError(file, pointer, message));
}

void BuildSession::Scope::Defer(std::function<void(LoadContext&)> step) {
    // The step stores this scope's address, so the scope must stay in place until RunDeferred has
    // finished.
    session.deferred.push_back({this, std::move(step)});
}

GameObject* BuildSession::Scope::FindObject(std::string_view id) {
    const std::string fullId = idPrefix + std::string(id);
    if (GameObject* exact = session.Lookup(fullId)) return exact;
    // "deer1/Head/Eye": the longest declared head, then the names of the path below it.
    for (size_t slash = id.rfind('/'); slash != std::string_view::npos && slash > 0; slash = id.rfind('/', slash - 1)) {
        // For "deer1/Head/Eye" this tries "deer1/Head", then "deer1" with "Head/Eye" as the child
        // path. The first declared head decides: if it lacks the child, no shorter head is tried.
        // A slash at position 0 ends the search, so an empty head is never looked up.
        if (GameObject* head = session.Lookup(idPrefix + std::string(id.substr(0, slash)))) {
            return head->FindChild(id.substr(slash + 1));
        }
    }
    return nullptr;
}

const Template* BuildSession::Scope::FindTemplate(std::string_view name) { return session.library.FindTemplate(name); }

ContentValue BuildSession::Scope::FindDocument(std::string_view folder, std::string_view name) {
    return session.library.FindDocument(folder, name);
}

std::shared_ptr<const void> BuildSession::Scope::FindParsed(std::string_view file) {
    return session.library.FindParsed(file);
}

void BuildSession::Scope::KeepParsed(std::string_view file, std::shared_ptr<const void> parsed) {
    session.library.KeepParsed(file, std::move(parsed));
}

const ComponentRegistry& BuildSession::Scope::Registry() const { return session.library.Registry(); }

BuildSession::BuildSession(const ContentLibrary& library) : library(library) {}

BuildSession::Scope& BuildSession::OpenScope(std::string file, std::string idPrefix) {
    return scopes.emplace_back(*this, std::move(file), std::move(idPrefix));
}

// Gives "#1/", "#2/" and so on, so ids under different anonymous prefixes cannot collide.
std::string BuildSession::AnonymousPrefix() { return "#" + std::to_string(++anonymousCount) + "/"; }

void BuildSession::RunDeferred() {
    // By index: a step may defer more steps.
    for (size_t i = 0; i < deferred.size(); ++i) {
        // Moved out before it runs, because a step that defers another one grows the list and may
        // relocate its elements.
        Step step = std::move(deferred[i]);
        step.run(*step.scope);
    }
    deferred.clear();
}

Result<void> BuildSession::Outcome() const {
    if (errors.empty()) return {};
    // A lone error is passed on as it is; two or more get a count line and one indented line each.
    if (errors.size() == 1) return Error{errors.front()};
    std::string message = std::to_string(errors.size()) + " content errors:";
    for (const std::string& error : errors) message += "\n  " + error;
    return Error{message};
}

void BuildSession::AddError(std::string message) {
    // An error with exactly the same text is kept once, in the order of first appearance.
    if (reported.insert(message).second) errors.push_back(std::move(message));
}

GameObject* BuildSession::Lookup(const std::string& fullId) const {
    auto found = ids.find(fullId);
    return found == ids.end() ? nullptr : found->second.object;
}

}  // namespace tusk
