// ContentTree: parsing JSON text into a tree that owns its values.
#include "engine/content/content_tree.h"

#include "engine/content/detail/content_value_access.h"

namespace tusk {

struct ContentTree::Parsed {
    nlohmann::json json;
    ContentPointers pointers{json};
};

Result<ContentTree> ContentTree::Parse(std::string_view text, Comments comments) {
    auto parsed = std::make_unique<Parsed>();
    try {
        parsed->json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/true,
                                             /*ignore_comments=*/comments == Comments::Allowed);
    } catch (const nlohmann::json::exception& e) {
        return Error{e.what()};
    }
    return ContentTree(std::move(parsed));
}

ContentTree::ContentTree(std::unique_ptr<Parsed> parsed) : parsed(std::move(parsed)) {}
ContentTree::ContentTree(ContentTree&&) noexcept = default;
ContentTree& ContentTree::operator=(ContentTree&&) noexcept = default;
ContentTree::~ContentTree() = default;

ContentValue ContentTree::Root() const { return ContentValueAccess::Wrap(parsed->json, parsed->pointers); }

}  // namespace tusk
