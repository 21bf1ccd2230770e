// ContentTree: JSON text parsed on its own and kept, for files read outside a content library
// (sound recipes, the settings file) and for tests that make values from text.
#pragma once

#include <memory>
#include <string_view>

#include "engine/content/content_value.h"
#include "engine/core/result.h"

namespace tusk {

class ContentTree {
public:
    enum class Comments { Rejected, Allowed };  // "//" and "/* */" comments

    // The error is the parser's reason, with its place in the text.
    static Result<ContentTree> Parse(std::string_view text, Comments comments = Comments::Rejected);

    ContentTree(ContentTree&&) noexcept;
    ContentTree& operator=(ContentTree&&) noexcept;
    ~ContentTree();

    // The whole text's value, at pointer "".
    ContentValue Root() const;

private:
    struct Parsed;
    explicit ContentTree(std::unique_ptr<Parsed> parsed);

    std::unique_ptr<Parsed> parsed;
};

}  // namespace tusk
