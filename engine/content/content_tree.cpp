// ContentTree: parsing JSON text into a tree that owns its values.
#include "engine/content/content_tree.h"

#include "engine/content/detail/content_value_access.h"
#include "engine/content/detail/limited_json.h"

namespace tusk {

// `pointers` is tied to the address of `json`, so `json` is declared first and both live in one
// heap block that stays put when the tree is moved.
struct ContentTree::Parsed {
    nlohmann::json json;
    ContentPointers pointers{json};
};

Result<ContentTree> ContentTree::Parse(std::string_view text, Comments comments, std::string_view file) {
    auto json = ParseLimitedJson(text, comments == Comments::Allowed);
    if (const auto* problem = std::get_if<ContentParseProblem>(&json)) return Error{FormatParseProblem(file, *problem)};
    auto parsed = std::make_unique<Parsed>();
    // Filling `json` after `pointers` was made is fine, because the index is only built at the
    // first request for a pointer.
    parsed->json = std::move(std::get<nlohmann::json>(json));
    return ContentTree(std::move(parsed));
}

ContentTree::ContentTree(std::unique_ptr<Parsed> parsed) : parsed(std::move(parsed)) {}
ContentTree::ContentTree(ContentTree&&) noexcept = default;
ContentTree& ContentTree::operator=(ContentTree&&) noexcept = default;
ContentTree::~ContentTree() = default;

// Values refer into this tree, so they must not outlive it, and a moved-from tree has no root to
// give.
ContentValue ContentTree::Root() const { return ContentValueAccess::Wrap(parsed->json, parsed->pointers); }

}  // namespace tusk
