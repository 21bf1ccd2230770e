// ContentPointers: indexing a parsed file by parent, and pointers built from the links.
#include "engine/content/detail/content_pointers.h"

#include <vector>

#include "engine/content/detail/json_pointer.h"

namespace tusk {

// Records the parent of every value below the root, keyed by the value's address, so the tree must
// not change or move afterwards. A scalar root has nothing below it and needs no links.
void ContentPointers::IndexOnce() const {
    if (!links.empty() || !(root.is_object() || root.is_array())) return;
    // An explicit stack instead of recursion; the visiting order does not matter, since each link
    // stands alone.
    std::vector<const nlohmann::json*> pending{&root};
    while (!pending.empty()) {
        const nlohmann::json* node = pending.back();
        pending.pop_back();
        if (node->is_object()) {
            for (auto it = node->begin(); it != node->end(); ++it) {
                links.emplace(&*it, Link{node, it.key(), 0});
                pending.push_back(&*it);
            }
        } else if (node->is_array()) {
            for (size_t i = 0; i < node->size(); ++i) {
                const nlohmann::json& element = (*node)[i];
                links.emplace(&element, Link{node, {}, i});
                pending.push_back(&element);
            }
        }
    }
}

// Climbs from the value to the root, then joins the steps in reverse: for the first element of
// "layers" it collects index 0, then "layers", and returns "/layers/0". The root itself gives "".
std::string ContentPointers::PointerOf(const nlohmann::json& value) const {
    IndexOnce();
    std::vector<const Link*> path;
    for (const nlohmann::json* node = &value; node != &root;) {
        auto found = links.find(node);
        if (found == links.end()) return {};  // not a value of this file
        path.push_back(&found->second);
        node = found->second.parent;
    }
    std::string pointer;
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        const Link& link = **it;
        pointer = link.parent->is_array() ? PointerChild(pointer, link.index) : PointerChild(pointer, link.key);
    }
    return pointer;
}

}  // namespace tusk
