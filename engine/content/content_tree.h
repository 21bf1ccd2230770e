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

    // Parses under ContentLimits. The error names the place and what was expected, after `file` when one
    // is given: "sounds/shot.json at line 3, column 14: malformed JSON: ...", or "at /layers/0: ...".
    static Result<ContentTree> Parse(std::string_view text, Comments comments = Comments::Rejected,
                                     std::string_view file = {});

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
